/*
 * Joins two files into the tutorial overlay: ui/tutorial.json gives the node tree, tutorial.json
 * says which nodes are steps and how each behaves. BuildTutorialOverlay checks the step list,
 * loads the tree, lets AddStep put a state component on each named node, and then compares the
 * list with the tree's own order. The TutorialScreen is made last, when the steps are in place.
 * The small readers (Vec2At, NameAt, SecondsAt) throw with the step's position in the message.
 */
#include "content/tutorial_overlay.h"

#include "content/make_screen.h"
#include "content/ui_kit.h"
#include "content/ui_loader.h"
#include "engine/render/asset_owner.h"
#include "engine/render/texture_painter.h"
#include "engine/ui/graphic.h"
#include "game/ui/char_tutorial_state.h"
#include "game/ui/tutorial_screen.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace content {

using namespace engine;
using nlohmann::json;

namespace {

// The caretaker, head and shoulders on a lemon disc: the same hair, skin and lilac dress with a
// white apron as the figure in the room.
TextureId PaintCaretakerPortrait() {
    // Later shapes cover earlier ones, so the order is back to front: disc, dress, apron, hair,
    // face, features. The dress sits at y 16 and the head near 70, so y grows upwards.
    return TexturePainter::Deferred(128, 128, Color{1, 1, 1, 0}, "caretaker portrait", [](TexturePainter& p) {
        const Color hair = Color::Hex("#6B4A3A");
        const Color skin = Color::Hex("#E8B996");
        p.Circle({64, 64}, 62, palette::kLemon);
        p.Ellipse({64, 16}, {36, 24}, palette::kLilac);
        p.RoundedRect({48, 0}, {32, 28}, 6, Color{1, 1, 1, 1});
        // The hair disc spans y 38 to 110 and the face 40 to 96, which leaves 14 units of hair
        // above the face and 2 below it.
        p.Circle({64, 74}, 36, hair);
        p.Circle({64, 68}, 28, skin);
        // The fringe runs from 25 to 155 degrees, centred on 90, the top of the face; the mouth
        // below runs from 200 to 340, centred on 270.
        p.Arc({64, 68}, 26, 12, 25, 155, hair);
        // Eyes and cheeks mirror about x 64: the eyes lie 11 to each side, the cheeks 17. Move
        // them in pairs.
        p.Circle({53, 70}, 3.5f, palette::kPlum);
        p.Circle({75, 70}, 3.5f, palette::kPlum);
        p.Circle({47, 60}, 5, palette::kPeach.WithAlpha(0.8f));
        p.Circle({81, 60}, 5, palette::kPeach.WithAlpha(0.8f));
        p.Arc({64, 62}, 10, 3, 200, 340, palette::kPlum);
    });
}

glm::vec2 Vec2At(const json& node, const char* key, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        throw ContentError("content: " + where + " needs \"" + key + "\" as two numbers");
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

std::string NameAt(const json& node, const char* key, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end() || !it->is_string() || it->get<std::string>().empty())
        throw ContentError("content: " + where + " needs \"" + key + "\" naming a node below the step");
    return it->get<std::string>();
}

// Only a missing key takes the default; a present one must be a number of 0 or more. For
// tweenTime, no key gives 0.3, 0 is kept as 0, and -1 throws.
float SecondsAt(const json& node, const char* key, float def, const std::string& where) {
    auto it = node.find(key);
    if (it == node.end()) return def;
    if (!it->is_number() || it->get<float>() < 0.0f)
        throw ContentError("content: " + where + " needs \"" + key + "\" as seconds, 0 or more");
    return it->get<float>();
}

// Attaches one step's component and fills it from JSON. Names inside "character" are looked up
// below the step's node, not below the overlay's root, so two steps may use the same child names.
game::TutorialState* AddStep(GameObject& root, const json& step, const std::string& where, AssetOwner& assets) {
    if (!step.is_object() || !step.contains("node") || !step["node"].is_string())
        throw ContentError("content: " + where + " needs a \"node\" naming the step below the overlay");
    GameObject& node = Need(root, step["node"].get<std::string>());
    // Two entries naming one node would put two states on it, so the second is refused.
    if (node.GetComponent<game::TutorialState>())
        throw ContentError("content: " + where + " names " + step["node"].get<std::string>() + ", already a step");
    game::TutorialState* state = nullptr;
    if (auto c = step.find("character"); c != step.end()) {
        if (!c->is_object()) throw ContentError("content: " + where + ": \"character\" must be an object");
        auto* chr = node.AddComponent<game::CharTutorialState>();
        auto* picture = &NeedComponent<Image>(node, NameAt(*c, "picture", where + ".character"));
        // The asset owner takes the portrait's texture; each character step makes its own.
        picture->sprite = assets.Own(PaintCaretakerPortrait());
        // The picture's own rectangle is the one given to the state to move, so "target" is a
        // position for that node.
        chr->charTrans = picture->gameObject().GetComponent<RectTransform>();
        chr->charTargetPos = Vec2At(*c, "target", where + ".character");
        chr->charTweenTime = SecondsAt(*c, "tweenTime", 0.3f, where + ".character");
        chr->subgroup = &Need(node, NameAt(*c, "subgroup", where + ".character"));
        state = chr;
    } else {
        state = node.AddComponent<game::TutorialState>();
    }
    state->tutTime = SecondsAt(step, "tutTime", 0.0f, where);
    // "Hands" is optional: a step without such a child adds nothing to handArray.
    if (Transform* hands = node.transform().Find("Hands")) state->handArray.push_back(&hands->gameObject());
    return state;
}

} // namespace

void BuildTutorialOverlay(Scene& scene, Transform* canvas, const std::string& assetsDir) {
    const std::string path = assetsDir + "/tutorial.json";
    std::ifstream in(path);
    if (!in) throw ContentError("content: cannot read " + path);
    const json j = json::parse(in, nullptr, false);
    // contains() is false for anything but an object, so a top-level array gets this message too.
    if (j.is_discarded() || !j.contains("steps") || !j["steps"].is_array())
        throw ContentError("content: " + path + " must hold a \"steps\" list");
    // Step 0 points at the baby, step 1 at the menu; the day manager counts on both.
    if (j["steps"].size() < 2) throw ContentError("content: " + path + " needs at least two steps");

    GameObject* root = LoadUiTree(scene, canvas, assetsDir, "ui/tutorial.json");
    // The portrait goes with the content root, which the overlay destroys once the tutorial is done.
    auto* assets = Need(*root, "Base").AddComponent<AssetOwner>();
    std::vector<game::TutorialState*> listed;
    for (size_t i = 0; i < j["steps"].size(); ++i) {
        const std::string where = path + ": steps[" + std::to_string(i) + "]";
        try {
            listed.push_back(AddStep(*root, j["steps"][i], where, *assets));
        } catch (const ContentError& e) {
            // AddStep's own messages already hold the path through `where` and pass unchanged.
            // Those from Need and NeedComponent know only the node, so they gain the step, for
            // example "(<path>: steps[1])".
            const std::string what = e.what();
            if (what.find(path) != std::string::npos) throw;
            throw ContentError(std::string(e.what()) + " (" + where + ")");
        }
    }
    // The overlay numbers its steps in tree order: the list must follow it.
    std::vector<game::TutorialState*> inTree;
    root->GetComponentsInChildren<game::TutorialState>(inTree, true);
    // Compares the pointers one by one. If the tree holds A then B and the file lists B then A,
    // the sets match but the order doesn't, and loading stops.
    if (inTree != listed) throw ContentError("content: " + path + " must list its steps in the order of ui/tutorial.json");

    auto* overlay = MakeScreen<game::TutorialScreen>(*root);
    overlay->inputBlocker = &Need(*root, "Base/InputBlocker");
}

} // namespace content
