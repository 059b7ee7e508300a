/*
 * Reads baby entries from JSON and turns each into a definition, a look, a set of materials and a
 * template, kept at one shared index across four lists. Loading validates an entry before storing
 * it; the template later calls back with its index to build an actor from those lists. The
 * portrait booth runs after loading, since it walks the finished lists and points a camera at each
 * baby's picture. Textures and materials pass through one asset owner, and faces are cached by
 * skin tone.
 */
#include "content/baby_library.h"

#include "content/figure_animation.h"
#include "content/ui_kit.h"
#include "content/ui_loader.h"
#include "engine/anim/animator.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/texture_painter.h"
#include "game/core/character_collider.h"
#include "game/core/player_anim.h"
#include "game/core/player_object.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <regex>

namespace content {

using namespace engine;

AssetOwner& BabyLibrary::Assets() {
    if (!assets_) assets_ = gameObject().AddComponent<AssetOwner>();
    return *assets_;
}

// The returned reference stays valid as more tones are added, because a std::map does not move its
// elements. Two babies with skin "#F3D2B8" share the same four textures.
const FaceSet& BabyLibrary::FacesFor(Color skin) {
    const uint32_t key = PackRGBA(skin.r, skin.g, skin.b, 1);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        FaceSet set = PaintFaces(skin);
        for (TextureId& t : set) t = Assets().Own(t);
        it = faces_.emplace(key, set).first;
    }
    return it->second;
}

namespace {

// Keep in step with the kinds the figure builder draws: a name listed here but unknown there would
// load and give a baby with no accessory.
const std::vector<std::string> kAccessories{"bow", "cap", "bonnet", "pacifier", "bib"};

// A painted likeness: the picture a portrait starts with (and keeps, headless), painted when a
// frame first shows it; the booth's camera draws over it soon after.
TextureId PaintPortrait(const BabyLook& look, const std::string& name) {
    return TexturePainter::Deferred(128, 128, palette::kSky, "portrait " + name, [look](TexturePainter& p) {
        p.Ellipse({64, 8}, {46, 30}, look.onesie);
        p.Circle({64, 66}, 40, look.skin);
        const Color ink = palette::kPlum;
        p.Circle({50, 72}, 5, ink);
        p.Circle({78, 72}, 5, ink);
        p.Arc({64, 56}, 12, 3, 210, 330, ink);
        p.Circle({40, 58}, 6, Color::Hex("#F48FB1", 0.45f));
        p.Circle({88, 58}, 6, Color::Hex("#F48FB1", 0.45f));
    });
}

// Overwrites the layer of the whole subtree, so call it once the children exist.
void SetLayerRecursive(GameObject& o, int layer) {
    o.layer = layer;
    for (Transform* c : o.transform().Children()) SetLayerRecursive(c->gameObject(), layer);
}

} // namespace

void BabyLibrary::LoadFrom(const std::string& assetsDir, size_t minimum) {
    const std::string path = assetsDir + "/babies.json";
    std::ifstream in(path);
    if (!in) throw ContentError("content: cannot read " + path);
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check turns into a ContentError.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.contains("babies") || !j["babies"].is_array())
        throw ContentError("content: " + path + " must hold a \"babies\" list");
    const std::regex hex("#[0-9A-Fa-f]{6}");
    int index = 0;
    for (const auto& b : j["babies"]) {
        const std::string where = path + ": babies[" + std::to_string(index++) + "]";
        if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || b["name"].get<std::string>().empty())
            throw ContentError("content: " + where + " needs a name");
        // An optional look field of another type would make the JSON reader throw its own error.
        auto text = [&](const char* key, const char* def) {
            if (!b.contains(key)) return std::string(def);
            if (!b[key].is_string()) throw ContentError("content: " + where + ": \"" + key + "\" must be a text");
            return b[key].get<std::string>();
        };
        // The whole text must match, so "#FFF" and an eight-digit colour with alpha are both
        // refused before Color::Hex sees them.
        auto colour = [&](const char* key, const char* def) {
            const std::string t = text(key, def);
            if (!std::regex_match(t, hex)) throw ContentError("content: " + where + ": \"" + key + "\" must be a colour like \"#F3D2B8\"");
            return Color::Hex(t);
        };
        BabyLook look{colour("skin", "#F3D2B8"), colour("onesie", "#F7B7A3"), text("accessory", "bow")};
        if (std::find(kAccessories.begin(), kAccessories.end(), look.accessory) == kAccessories.end())
            throw ContentError("content: " + where + ": unknown accessory \"" + look.accessory + "\" (bow, cap, bonnet, pacifier or bib)");

        auto def = std::make_unique<game::BabyDef>();
        def->babyName = b["name"].get<std::string>();
        def->babyImage = Assets().Own(PaintPortrait(look, def->babyName));
        // Taken before anything is pushed, so it is this baby's index in all four lists.
        const size_t i = defs.size();
        BabyMaterials m = MakeBabyMaterials(look, FacesFor(look.skin)[0]);
        // Works through pointers so the owned ids replace the ones in m before m is copied into
        // the list.
        for (MaterialId* id : {&m.head, &m.onesie, &m.limbs, &m.accessory, &m.accent}) *id = Assets().Own(*id);
        materials.push_back(m);
        looks.push_back(look);
        auto tmpl = std::make_unique<Template>();
        tmpl->name = "Baby_" + def->babyName;
        // Captures the index rather than references to the look or materials, which would dangle
        // when the vectors grow. The library must outlive any use of the template.
        tmpl->build = [this, i](GameObject& root) { BuildActor(root, i); };
        // The raw pointer survives the move below: moving a unique_ptr leaves the Template at the
        // same address.
        def->actorPrefab = tmpl.get();
        templates.push_back(std::move(tmpl));
        defs.push_back(std::move(def));
    }
    if (defs.size() < minimum)
        throw ContentError("content: " + path + " holds " + std::to_string(defs.size()) + " babies; the classified board's " +
                           std::to_string(minimum) + " ads need a baby each");
}

// Needs entry i complete in looks, materials and templates. The figure is built before the actor's
// fields are filled, since it supplies the tears, emotion effects and click object they point to.
void BabyLibrary::BuildActor(GameObject& root, size_t i) {
    root.SetName(templates[i]->name);
    auto* actor = root.AddComponent<game::PlayerObject>();
    BabyFigure figure = BuildBabyFigure(root.scene(), root, looks[i], materials[i]);
    auto* animator = root.AddComponent<Animator>();
    animator->SetController(BabyController());
    root.AddComponent<game::PlayerAnim>();
    actor->cryParticle = figure.tears;
    actor->thisEmotion = figure.emotions;
    actor->emotionArray = FacesFor(looks[i].skin);
    figure.click->AddComponent<game::CharacterCollider>();
}

void BuildPortraitBooth(Scene& scene, BabyLibrary& library) {
    GameObject* booth = scene.CreateObject("PortraitBooth");
    auto* runner = booth->AddComponent<PortraitBooth>();
    // Set before the loop because LookAt below aims at a world position derived from it. Sitter 3
    // stands at x = 100 + 2 * 3 = 106.
    booth->transform().localPosition = {100, 0, 0};
    for (size_t i = 0; i < library.defs.size(); ++i) {
        GameObject* stand = scene.CreateObject("Sitter_" + library.defs[i]->babyName, &booth->transform());
        stand->transform().localPosition = {2.0f * float(i), 0, 0};
        BuildBabyFigure(scene, *stand, library.looks[i], library.materials[i]);
        GameObject* camObj = scene.CreateObject("PortraitCamera", &stand->transform());
        // The figure faces -z, so the camera stands on that side, slightly above the point it aims
        // at.
        camObj->transform().localPosition = {0, 0.52f, -0.95f};
        camObj->transform().LookAt(stand->transform().Position() + glm::vec3(0, 0.4f, 0));
        auto* cam = camObj->AddComponent<Camera>();
        cam->tag = "Untagged";
        cam->fieldOfView = 32.0f;
        cam->backgroundColor = palette::kSky;
        // A mask with the portrait layer's bit alone: 1 << 8 = 256.
        cam->cullingMask = 1u << unsigned(kPortraitLayer);
        cam->targetTexture = library.defs[i]->babyImage;
        // Starts off; PortraitBooth switches it on in its second late update.
        cam->SetEnabled(false);
        runner->cameras.push_back(cam);
        // Comes last so it reaches the figure and camera made above. It also moves the click
        // collider from layer 9 to 8, off the layer that touches test.
        SetLayerRecursive(*stand, kPortraitLayer);
    }
}

} // namespace content
