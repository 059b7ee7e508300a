/*
 * Builds the four care games and their result screen from minigames.json and the UI trees, and
 * joins them by pointers. BuildMiniGames reads the file once into Data and passes it to one
 * builder per game. Each builder calls MakeGame first, because the game object, its AssetOwner,
 * its props root and its screen have to exist before the rest; then it binds UI nodes, reads its
 * numbers and builds the props. The spoon and rattle games make their places through BuildLevels,
 * the other two make a single one with MakePlace. Data that fails a check throws a ContentError
 * naming the file and the field.
 */
#include "content/minigame_scene.h"

#include "content/minigame_props.h"
#include "content/ui_kit.h"
#include "content/ui_loader.h"
#include "engine/core/scene.h"
#include "engine/render/asset_owner.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/minigames/balloon_blowing/balloon_blow_minigame.h"
#include "game/minigames/balloon_blowing/balloon_screen.h"
#include "game/minigames/balloon_blowing/pump_handle.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/minigame_manager.h"
#include "game/minigames/minigame_result_screen.h"
#include "game/minigames/rocking_chair/rocking_chair_minigame.h"
#include "game/minigames/rocking_chair/rocking_chair_screen.h"
#include "game/minigames/shaking_toy/shake_toy_level.h"
#include "game/minigames/shaking_toy/shake_toy_minigame.h"
#include "game/minigames/shaking_toy/shake_toy_screen.h"
#include "game/minigames/spoon_feeding/spoon_feed_game_screen.h"
#include "game/minigames/spoon_feeding/spoon_feed_level.h"
#include "game/minigames/spoon_feeding/spoon_feed_minigame.h"

#include <nlohmann/json.hpp>

#include <fstream>

namespace content {

using namespace engine;
using nlohmann::json;

namespace {

// The parsed file with its path, so that each reader can check a value's type and name the exact
// spot when it is wrong, as in "shakingToy.levels[1].pickRadius must be a number". At returns a
// reference into j, so a Data has to outlive the nodes taken from it; BuildMiniGames keeps one for
// the whole build.
struct Data {
    std::string path;
    json j;

    [[noreturn]] void Fail(const std::string& what) const { throw ContentError("content: " + path + ": " + what); }
    const json& At(const json& node, const char* key, const std::string& where) const {
        // Has to come before the lookup: reading a missing key from a const json with [] is
        // undefined behaviour. A node that is a list or a number instead of an object ends here
        // too.
        if (!node.is_object() || !node.contains(key)) Fail(where + " needs \"" + key + "\"");
        return node[key];
    }
    float Number(const json& node, const char* key, const std::string& where) const {
        const json& v = At(node, key, where);
        // Whole and fractional numbers both pass, so 1 and 1.0 mean the same here.
        if (!v.is_number()) Fail(where + "." + key + " must be a number");
        return v.get<float>();
    }
    int Whole(const json& node, const char* key, const std::string& where) const {
        const json& v = At(node, key, where);
        // 2.0 is refused, because the parser stores it as a floating-point number. The range is
        // left to the caller, as BuildSpoon does for maxSpoon.
        if (!v.is_number_integer()) Fail(where + "." + key + " must be a whole number");
        return v.get<int>();
    }
    std::string Text(const json& node, const char* key, const std::string& where) const {
        const json& v = At(node, key, where);
        if (!v.is_string()) Fail(where + "." + key + " must be a text");
        return v.get<std::string>();
    }
    glm::vec3 Vec3(const json& node, const char* key, const std::string& where) const {
        const json& v = At(node, key, where);
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            Fail(where + "." + key + " must be three numbers");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }
    game::ActorAnimStates Anim(const json& node, const std::string& where) const {
        // The match is exact, capital included; the spoon levels' "seat" field, by contrast, is
        // written in lower case. Fail does not return, so nothing has to follow the last case.
        const std::string a = Text(node, "anim", where);
        if (a == "Chair") return game::ActorAnimStates::Chair;
        if (a == "Floor") return game::ActorAnimStates::Floor;
        if (a == "Stand") return game::ActorAnimStates::Stand;
        if (a == "Horse") return game::ActorAnimStates::Horse;
        Fail(where + ".anim \"" + a + "\" is not Chair, Floor, Stand or Horse");
    }
};

Data LoadData(const std::string& assetsDir) {
    // The path is set before anything can go wrong, since Fail builds its message from it.
    Data d{assetsDir + "/minigames.json", {}};
    std::ifstream in(d.path);
    if (!in) throw ContentError("content: cannot read " + d.path);
    // With exceptions switched off, broken JSON gives a discarded value instead of the parser's
    // own exception, so the next line can report it as a ContentError with the path. A list at the
    // top level is refused there as well.
    d.j = json::parse(in, nullptr, false);
    if (d.j.is_discarded() || !d.j.is_object()) d.Fail("is not a JSON object");
    return d;
}

// Makes an empty object that serves only as a pose, or as a parent for props. The pose is local to
// the parent, so a mark inside a yawed level turns with the level.
Transform* Mark(Painter& p, Transform* parent, const std::string& name, glm::vec3 pos, glm::vec3 euler = {0, 0, 0}) {
    GameObject* o = p.scene.CreateObject(name, parent);
    o->transform().localPosition = pos;
    o->transform().SetLocalEulerAngles(euler);
    return &o->transform();
}

// The game object, its props root (baseGO) and its screen, wired the same way for all four.
template <class Game, class Screen>
Game* MakeGame(Scene& scene, Transform* parent, Transform* canvas, const std::string& assetsDir, const std::string& uiFile,
               const std::string& name, game::MiniGameType type, Screen*& screenOut) {
    // Screen is deduced from screenOut, so a caller names only the Game type and gets the screen
    // back through the pointer it passes.
    GameObject* o = scene.CreateObject(name, parent);
    // The builders dereference this component for their Painter after the call, so it has to be
    // added here.
    o->AddComponent<AssetOwner>();  // the set's materials go with the game
    auto* g = o->AddComponent<Game>();
    g->miniGameDispName = name;
    g->thisType = type;
    // MakePlace hangs every place on this object, so it has to be set before the first place is
    // built.
    g->baseGO = scene.CreateObject("Base", &o->transform());
    // The screen's tree goes under the canvas, not under the game object: the two are separate
    // trees, linked by thisScreen.
    GameObject* ui = LoadUiTree(scene, canvas, assetsDir, uiFile);
    auto* screen = ui->AddComponent<Screen>();
    g->thisScreen = screen;
    screenOut = screen;
    return g;
}

// A place a game is played at: the group `name` under the game's props at `node`'s origin (turned
// by its yaw when `yawed`), standing on the backdrop, and the location id `node` gives it. `where`
// names `node` in messages.
struct Place {
    Transform* root;
    int locId;
};
Place MakePlace(Painter& p, game::MinigameBase& g, const Data& d, const json& node, const std::string& where, const std::string& name,
                bool yawed) {
    // The yaw is read only when asked for. A place in a game without yaw need not give one, and
    // one that is given has no effect.
    GameObject* o = p.Group(&g.baseGO->transform(), name, d.Vec3(node, "origin", where), yawed ? d.Number(node, "yaw", where) : 0.0f);
    const int locId = d.Whole(node, "locIndex", where);
    props::Backdrop(p, &o->transform());
    return {&o->transform(), locId};
}

// The levels of a game played at one of several places: `key`.levels lists them, each a place
// (`Level<i>`) with the baby's mark and the location prop's mark `seatDepth` in front. `fill`
// reads the rest of a level and builds its props and its camera pose; the game's camera starts at
// the first level's.
template <class Level, class Game, class Fill>
void BuildLevels(Painter& p, Game* g, const Data& d, const json& node, const std::string& key, bool yawed, float seatDepth,
                 Fill fill) {
    const json& levels = d.At(node, "levels", key);
    // An empty list is refused because the end of the function takes the camera pose of the first
    // level with front().
    if (!levels.is_array() || levels.empty()) d.Fail(key + ".levels must be a list of levels");
    for (size_t i = 0; i < levels.size(); ++i) {
        const json& l = levels[i];
        const std::string where = key + ".levels[" + std::to_string(i) + "]";
        const Place place = MakePlace(p, *g, d, l, where, "Level" + std::to_string(i), yawed);
        Transform* t = place.root;
        auto* level = t->gameObject().AddComponent<Level>();
        level->locIndex = place.locId;
        // Runs at once, so the callers' lambdas may capture locals by reference. It has to set
        // camPos, which is read after the loop for the first level.
        fill(level, l, where, t);
        // This mark and the next have the same pose but are two objects, so moving one leaves the
        // other in place.
        level->actorPos = Mark(p, t, "ActorPos", {0, 0, seatDepth});
        level->locPos = Mark(p, t, "LocPos", {0, 0, seatDepth});
        g->levelArray.push_back(level);
    }
    g->cameraPos = g->levelArray.front()->camPos;
}

// Binds the tutorial nodes, which sit at the same paths in each game's UI tree. The test on
// withHand is an ordinary if, so a Screen type needs the handTrans and handPos members to compile
// even when the hand is not wanted; they are then left as they were.
template <class Screen>
void WireTutorial(GameObject& ui, Screen* s, bool withHand) {
    s->tutorialBase = &Need(ui, "Base/Tutorial");
    s->tutorialObjs = {&Need(ui, "Base/Tutorial/Step1"), &Need(ui, "Base/Tutorial/Step2")};
    if (!withHand) return;
    s->handTrans = &NeedComponent<RectTransform>(ui, "Base/Tutorial/Hand");
    s->handPos = {&NeedComponent<RectTransform>(ui, "Base/Tutorial/HandFrom"), &NeedComponent<RectTransform>(ui, "Base/Tutorial/HandTo")};
}

game::SpoonFeedMiniGame* BuildSpoon(Scene& scene, Transform* parent, Transform* canvas, const std::string& assetsDir, const Data& d) {
    const json& node = d.At(d.j, "spoonFeeding", "file");
    game::SpoonFeedGameScreen* screen = nullptr;
    auto* g = MakeGame<game::SpoonFeedMiniGame>(scene, parent, canvas, assetsDir, "ui/spoon_feed.json", d.Text(node, "name", "spoonFeeding"),
                                                game::MiniGameType::SpoonFeeding, screen);
    GameObject& ui = screen->gameObject();
    WireTutorial(ui, screen, true);
    screen->feedsText = &NeedComponent<Text>(ui, "Base/FeedsPanel/Feeds");
    // Has to be read before BuildLevels, whose lambda uses it to place each level's camera.
    g->zAdjust = d.Number(node, "zAdjust", "spoonFeeding");
    Painter p{scene, *g->gameObject().GetComponent<AssetOwner>()};
    // Painted once outside the lambda, so that all levels with a chair share the two materials.
    const MaterialId wood = p.Paint(Color::Hex("#E9C9A0"));
    const MaterialId cushion = p.Paint(palette::kSky);
    BuildLevels<game::SpoonFeedLevel>(p, g, d, node, "spoonFeeding", true, 0.14f, [&](game::SpoonFeedLevel* level, const json& l,
                                                                                      const std::string& where, Transform* t) {
        level->maxSpoon = d.Whole(l, "maxSpoon", where);
        if (level->maxSpoon < 1) d.Fail(where + ".maxSpoon must be at least 1");
        const std::string axis = d.Text(l, "axis", where);
        if (axis == "X") level->currCamAxis = game::CameraAxis::XAxis;
        else if (axis == "Y") level->currCamAxis = game::CameraAxis::YAxis;
        else if (axis == "Z") level->currCamAxis = game::CameraAxis::ZAxis;
        else d.Fail(where + ".axis \"" + axis + "\" is not X, Y or Z");
        level->levelAnimState = d.Anim(l, where);
        const float mouthY = d.Number(l, "mouthHeight", where);
        const std::string seat = d.Text(l, "seat", where);
        if (seat == "chair") {
            // The depth of 0.14 equals the seatDepth passed to BuildLevels, which puts the baby's
            // mark in the chair. Change the two together.
            GameObject* chair = p.Group(t, "HighChair", {0, 0, 0.14f});
            HighChair(p, &chair->transform(), wood, cushion);
            props::Bowl(p, &chair->transform(), {0.12f, 0.66f, -0.24f});
        } else if (seat == "mat") {
            props::Mat(p, t);
        } else {
            d.Fail(where + ".seat \"" + seat + "\" is not chair or mat");
        }
        // The mouth, and the spoon's plane 0.2 in front of it (clear of the baby's click box): the
        // level camera looks straight at that plane from the finger's depth, so the spoon held by
        // the finger moves in it, and the hit test ignores the depth between the two.
        constexpr float kSpoonPlane = -0.2f;
        // The mark itself stays at the mouth, at z = 0. The star is its child, so its local z of
        // -0.2 lands on the spoon's plane.
        level->refObj = Mark(p, t, "Mouth", {0, mouthY, 0});
        props::Star(p, level->refObj, "Target", {0, 0, kSpoonPlane})->transform().localScale = glm::vec3(0.7f);
        // Leaves exactly zAdjust between the camera and the spoon's plane: with a zAdjust of 1.5
        // the camera stands at z = -0.2 - 1.5 = -1.7.
        level->camPos = Mark(p, t, "CamPos", {0, mouthY + 0.1f, kSpoonPlane - g->zAdjust});
        // Tipped up and toward the mouth, so the player sees the handle and the bowl.
        level->spoonPos = Mark(p, t, "SpoonPos", {0.2f, mouthY - 0.3f, kSpoonPlane}, {-25, -35, 0});
    });
    // One spoon serves all levels, so it hangs on the game's base and not on a level; each level
    // only gives a pose for it in spoonPos.
    g->spoonTrans = &props::Spoon(p, &g->baseGO->transform())->transform();
    return g;
}

game::ShakeToyMiniGame* BuildShake(Scene& scene, Transform* parent, Transform* canvas, const std::string& assetsDir, const Data& d) {
    const json& node = d.At(d.j, "shakingToy", "file");
    game::ShakeToyMiniGameScreen* screen = nullptr;
    auto* g = MakeGame<game::ShakeToyMiniGame>(scene, parent, canvas, assetsDir, "ui/shake_toy.json", d.Text(node, "name", "shakingToy"),
                                               game::MiniGameType::ShakingToy, screen);
    GameObject& ui = screen->gameObject();
    WireTutorial(ui, screen, false);
    screen->timerImage = &NeedComponent<Image>(ui, "Base/Timer/Fill");
    screen->_myCanvas = canvas->gameObject().GetComponent<RectTransform>();
    // Four markers exist in the UI tree, which matches the limit of four points per level checked
    // below.
    for (int i = 0; i < 4; ++i) screen->shakerRefArr.push_back(&NeedComponent<RectTransform>(ui, "Base/Markers/Marker" + std::to_string(i)));
    g->zAdjust = d.Number(node, "zAdjust", "shakingToy");
    // Two distances share the name closeDist: the game's comes from stayRadius, each level's own
    // from pickRadius.
    g->closeDist = d.Number(node, "stayRadius", "shakingToy");
    Painter p{scene, *g->gameObject().GetComponent<AssetOwner>()};
    constexpr float kEyeHeight = 0.6f;  // about the sitting baby's head
    constexpr float kRattleStandHeight = 0.23f;  // the rattle's head above the floor when its knob rests on it
    // The rattle moves in world x and y, so every level camera looks along world +z (no yaw).
    BuildLevels<game::ShakeToyLevel>(p, g, d, node, "shakingToy", false, 0.55f, [&](game::ShakeToyLevel* level, const json& l,
                                                                                    const std::string& where, Transform* t) {
        level->closeDist = d.Number(l, "pickRadius", where);
        level->levelAnimState = d.Anim(l, where);
        // Laid at the seatDepth passed to BuildLevels, so the mat is centred under the baby and
        // the rattle starts 0.55 in front of its middle.
        props::Mat(p, Mark(p, t, "MatPos", {0, 0, 0.55f}));
        const json& points = d.At(l, "points", where);
        if (!points.is_array() || points.empty() || points.size() > 4) d.Fail(where + ".points must list one to four points");
        for (size_t k = 0; k < points.size(); ++k) {
            const json& pt = points[k];
            if (!pt.is_array() || pt.size() != 2 || !pt[0].is_number() || !pt[1].is_number())
                d.Fail(where + ".points[" + std::to_string(k) + "] must be two numbers");
            // The file gives each point relative to the eye height: [0.3, 0.2] becomes x = 0.3, y
            // = 0.6 + 0.2 = 0.8. All points lie in the plane z = 0, the same one the rattle starts
            // in.
            const glm::vec3 at{pt[0].get<float>(), kEyeHeight + pt[1].get<float>(), 0};
            level->refObj.push_back(&props::Star(p, t, "Point" + std::to_string(k), at)->transform());
        }
        // At eye height and zAdjust away from the plane of the points, the same rule as for the
        // spoon's camera. zAdjust therefore has to be set before the levels are built.
        level->camPos = Mark(p, t, "CamPos", {0, kEyeHeight, -g->zAdjust});
        // The rattle starts standing on its knob on the floor, whole in view.
        level->shakerPos = Mark(p, t, "ShakerPos", {0, kRattleStandHeight, 0});
    });
    g->shakerTrans = &props::Rattle(p, &g->baseGO->transform())->transform();
    return g;
}

game::RockingChairMiniGame* BuildRocking(Scene& scene, Transform* parent, Transform* canvas, const std::string& assetsDir, const Data& d) {
    const json& node = d.At(d.j, "rockingChair", "file");
    game::RockingChairMiniGameScreen* screen = nullptr;
    auto* g = MakeGame<game::RockingChairMiniGame>(scene, parent, canvas, assetsDir, "ui/rocking_chair.json", d.Text(node, "name", "rockingChair"),
                                                   game::MiniGameType::RockingChair, screen);
    GameObject& ui = screen->gameObject();
    WireTutorial(ui, screen, true);
    screen->timerImage = &NeedComponent<Image>(ui, "Base/Timer/Fill");
    screen->swipeMeter = &NeedComponent<RectTransform>(ui, "Base/Meter/Indicator");
    screen->tooFastHint = &Need(ui, "Base/TooFast");
    Painter p{scene, *g->gameObject().GetComponent<AssetOwner>()};
    const Place place = MakePlace(p, *g, d, node, "rockingChair", "Set", false);
    Transform* t = place.root;
    g->thisLocId = place.locId;
    // The mark holds the horse's place on the floor. The object returned is the one that rocks, so
    // its own local position is already taken by the rockers' radius.
    GameObject* horse = props::RockingHorse(p, Mark(p, t, "HorseAt", {0, 0, 0.6f}));
    g->horseTrans = &horse->transform();
    // A child of the rocking object, so the baby tilts with the horse. Heights there count from
    // the arcs' centre: 0.5 - 0.9 = -0.4, which is 0.5 above the floor at rest.
    g->actorPos = Mark(p, g->horseTrans, "ActorPos", {0, 0.5f - props::kRockerRadius, 0});
    // On the set and not on the horse, so this mark stays still while the horse rocks.
    g->locPos = Mark(p, t, "LocPos", {0, 0, 0.6f});
    g->cameraPos = Mark(p, t, "CamPos", {0.1f, 0.85f, -1.75f}, {8, 0, 0});
    return g;
}

game::BalloonBlowMiniGame* BuildBalloon(Scene& scene, Transform* parent, Transform* canvas, const std::string& assetsDir, const Data& d) {
    const json& node = d.At(d.j, "balloonBlow", "file");
    game::BalloonBlowMiniGameScreen* screen = nullptr;
    auto* g = MakeGame<game::BalloonBlowMiniGame>(scene, parent, canvas, assetsDir, "ui/balloon_blow.json", d.Text(node, "name", "balloonBlow"),
                                                  game::MiniGameType::BalloonBlow, screen);
    GameObject& ui = screen->gameObject();
    WireTutorial(ui, screen, true);
    screen->balloonText = &NeedComponent<Text>(ui, "Base/CountPanel/Count");
    screen->balloonTotalText = &NeedComponent<Text>(ui, "Base/CountPanel/Total");
    screen->balloonBlowGo = &Need(ui, "Base/Blow");
    screen->popHintGo = &Need(ui, "Base/PopHint");
    auto* handle = Need(ui, "Base/Blow/Pump/Handle").AddComponent<game::PumpHandle>();
    // The handle is part of the UI tree and the game is not, so it gets its way back to the game
    // through this pointer.
    handle->thisGame = g;
    // The handler runs long after this function has returned, so it captures the game pointer by
    // value.
    NeedComponent<Button>(ui, "Base/Blow/Tie").onClick.Add(g, [g](Button*) { g->OnTieBalloonBtn(); });
    // One number from the file fills all three axes, so a balloon keeps its proportions: 0.1
    // becomes (0.1, 0.1, 0.1). The decrease below works the same way.
    g->scaleIncrease = glm::vec3(d.Number(node, "scaleIncrease", "balloonBlow"));
    g->scaleDecrease = glm::vec3(d.Number(node, "scaleDecrease", "balloonBlow"));
    Painter p{scene, *g->gameObject().GetComponent<AssetOwner>()};
    const Place place = MakePlace(p, *g, d, node, "balloonBlow", "Set", false);
    Transform* t = place.root;
    g->thisLocId = place.locId;
    Transform* stand = Mark(p, t, "PumpStand", {-0.55f, 0, 0.7f});
    props::PumpStand(p, stand);
    g->pumpStand = &stand->gameObject();
    // Just above the nozzle, which PumpStand puts at (0.16, 0.9, 0) in the stand's space. If the
    // nozzle moves, this has to move too.
    g->ballSpawnPoint = Mark(p, stand, "SpawnPoint", {0.16f, 0.93f, 0});
    g->actorPos = Mark(p, t, "ActorPos", {0.45f, 0, 0.8f});
    g->locPos = Mark(p, t, "LocPos", {0, 0, 0.7f});
    // High enough that the lower row of the zigzag clears the baby's head and the pump.
    g->balloonParent = Mark(p, t, "Balloons", {0, 1.5f, 0.1f});
    g->cameraPos = Mark(p, t, "CamPos", {0, 1.0f, -2.6f}, {4, 0, 0});
    const json& colors = d.At(node, "colors", "balloonBlow");
    if (!colors.is_array() || colors.empty()) d.Fail("balloonBlow.colors must list colours");
    for (size_t i = 0; i < colors.size(); ++i) {
        if (!colors[i].is_string()) d.Fail("balloonBlow.colors[" + std::to_string(i) + "] must be a text");
        // Painted once here: a balloon made from the template shares them and owns nothing.
        const MaterialId skin = p.Paint(Color::Hex(colors[i].get<std::string>()));
        const MaterialId string = p.Paint(palette::kPlum);
        // The position in the colour list is at once the balloon's type and its index in
        // balloonPrefab, so reordering the colours in the file renumbers the types. The template's
        // function is kept and runs after this loop is gone, hence its captures by value.
        const int type = int(i);
        g->balloonPrefab.push_back(Template{"Balloon" + std::to_string(i), [skin, string, type](GameObject& root) {
            props::Balloon(root, skin, string);
            root.AddComponent<game::BalloonController>()->balloonType = type;
        }});
    }
    GameObject* fx = p.Group(t, "PopConfetti");
    // With a rate of 0 and no loop, the confetti comes from the burst of 24 alone. The limit of 48
    // leaves room for two bursts at once, for pops that follow each other within a lifetime. The
    // end colour has an alpha of 0, so the pieces fade out instead of vanishing.
    g->popParticle = fx->AddComponent<ParticleSystem>(ParticleSystemDesc{
        .duration = 0.2f, .loop = false, .rate = 0, .burst = 24, .lifetime = 0.8f, .lifetimeJitter = 0.3f, .speed = 1.4f,
        .speedJitter = 0.4f, .spreadDegrees = 180, .emitRadius = 0.05f, .gravity = {0, -2.5f, 0}, .startSize = 0.05f,
        .endSize = 0.04f, .startColor = palette::kPeach, .endColor = palette::kLemon.WithAlpha(0.0f), .spinDegrees = 360,
        .shape = ParticleShape::Square, .maxParticles = 48, .worldSpace = true});
    return g;
}

} // namespace

MiniGameSet BuildMiniGames(Scene& scene, Transform* canvas, const std::string& assetsDir) {
    // Comes before any object is made, so a missing or unreadable file throws with the scene
    // untouched. A wrong field is found later, by its game's builder, when part of the games
    // already stands in the scene.
    const Data d = LoadData(assetsDir);
    MiniGameSet set;
    GameObject* root = scene.CreateObject("MiniGames");
    set.manager = root->AddComponent<game::MinigameManager>();
    auto* spoon = BuildSpoon(scene, &root->transform(), canvas, assetsDir, d);
    auto* shake = BuildShake(scene, &root->transform(), canvas, assetsDir, d);
    auto* rocking = BuildRocking(scene, &root->transform(), canvas, assetsDir, d);
    set.balloon = BuildBalloon(scene, &root->transform(), canvas, assetsDir, d);
    // Not the order of building above: the rattle game has index 0, the spoon 1, the horse 2 and
    // the balloons 3.
    set.manager->allMinigameBase = {shake, spoon, rocking, set.balloon};

    GameObject* resultRoot = LoadUiTree(scene, canvas, assetsDir, "ui/minigame_result.json");
    auto* result = resultRoot->AddComponent<game::MiniGameResultScreen>();
    result->dayText = &NeedComponent<Text>(*resultRoot, "Base/Panel/Day");
    result->scoreText = &NeedComponent<Text>(*resultRoot, "Base/Panel/Score");
    result->defText = &NeedComponent<Text>(*resultRoot, "Base/Panel/Detail");
    result->wrongCareGo = &Need(*resultRoot, "Base/Panel/WrongCare");
    // The position in this list is what tells the colours apart: grey at 0, sky at 1 and gold at
    // 2.
    result->verdictColors = {palette::kGrey, palette::kSkyInk, palette::kGoldInk};
    // Added in number order, so an index into statusBase is the number in the marker's name.
    for (int i = 0; i < 4; ++i)
        result->statusBase.push_back(&NeedComponent<RectTransform>(*resultRoot, "Base/Panel/Markers/Marker" + std::to_string(i)));
    // The close button is the only one bound to the result screen here; another button added to
    // this tree needs a line of its own.
    result->BindButton(&NeedComponent<Button>(*resultRoot, "Base/Panel/Close"));
    return set;
}

} // namespace content
