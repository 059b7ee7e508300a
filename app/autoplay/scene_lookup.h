// app/autoplay/scene_lookup.h — what the programs that play the game from the outside (the
// built-in player, the monkey) share to look at the scene: the paths of the screens they read
// and a cache of the nodes found by path. They read the scene only; they act by input alone.
//
//   NodeCache nodes(scene);
//   if (nodes.Visible(screens::kBalloonScreen)) ...
#pragma once
#include "engine/core/game_object.h"
#include "engine/core/object_ref.h"
#include "engine/core/scene.h"

#include <string>
#include <unordered_map>

namespace autoplay {

namespace screens {
inline const std::string kCanvas = "GuiController/MainCanvas";
inline const std::string kBoard = kCanvas + "/ClassifiedScreen/Base";
inline const std::string kDay = kCanvas + "/DayScreen/Base";
inline const std::string kMenu = kDay + "/Menu";
inline const std::string kResultScreen = kCanvas + "/MiniGameResultScreen/Base";
inline const std::string kLevelUpScreen = kCanvas + "/LevelUpScreen/Base";
inline const std::string kSpoonScreen = kCanvas + "/SpoonFeedGameScreen/Base";
inline const std::string kRattleScreen = kCanvas + "/ShakeToyMiniGameScreen/Base";
inline const std::string kRockingScreen = kCanvas + "/RockingChairMiniGameScreen/Base";
inline const std::string kBalloonScreen = kCanvas + "/BalloonBlowMiniGameScreen/Base";
inline const std::string kUpgradesScreen = kCanvas + "/UpgradePopUp/Base";
inline const std::string kWelcome = "GuiController/PopupCanvas/WelcomeBackScreen/Base";
inline const std::string kVideo = "GuiController/VideoCanvas/VideoOverlay/Base";
} // namespace screens

// Each path is looked up once while its node lives; a node destroyed since (the tutorial's,
// once it is done) is looked up again, and found missing, from then on.
class NodeCache {
public:
    explicit NodeCache(const engine::Scene& scene) : scene_(scene) {}

    engine::GameObject* Find(const std::string& path) {
        auto it = nodes_.find(path);
        if (it != nodes_.end()) {
            if (engine::GameObject* o = it->second) return o;
            nodes_.erase(it);
        }
        engine::GameObject* o = scene_.Find(path);
        if (o) nodes_.emplace(path, o);
        return o;
    }
    bool Visible(const std::string& path) {
        const engine::GameObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }

private:
    const engine::Scene& scene_;
    std::unordered_map<std::string, engine::ObjectRef> nodes_;
};

} // namespace autoplay
