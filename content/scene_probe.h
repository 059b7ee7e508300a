// content/scene_probe.h — looks at the nursery's scene the way a person holding the phone does:
// finds a node by its path from the scene root, tells whether it is showing, reads its label,
// gives the screen point of a UI node's centre and whether a press there reaches its button.
// The paths of the nodes that the tests, the benchmarks and the built-in player look at are
// named here once (`content::nodes`), as the scene files under assets/ name them.
//
//   content::SceneProbe probe(scene);
//   if (probe.Visible(content::nodes::kLevelUpPanel + "/Go")) tap(probe.Centre(...));
#pragma once
#include "engine/core/object_ref.h"
#include "engine/core/scene.h"

#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Button;
class Text;
} // namespace engine

namespace content {

namespace nodes {
inline const std::string kMainCanvas = "GuiController/MainCanvas";
inline const std::string kCreditText = kMainCanvas + "/TopBanner/CreditText";
inline const std::string kStatsButton = kMainCanvas + "/TopBanner/Stats";
inline const std::string kSettingsButton = kMainCanvas + "/TopBanner/Settings";
inline const std::string kLevelUp = kMainCanvas + "/LevelUpScreen";
inline const std::string kLevelUpPanel = kLevelUp + "/Base/Panel";
inline const std::string kStatsScreen = kMainCanvas + "/StatsScreen";
inline const std::string kNotifBase = kMainCanvas + "/RewardNotifier/NotifBase";
inline const std::string kLoadingScreen = kMainCanvas + "/LoadingScreen";
inline const std::string kPreloader = "GuiController/PreloaderCanvas/PreloaderScreen";
inline const std::string kScreenFade = "GuiController/FadeCanvas/ScreenFade";
inline const std::string kActors = "Stage/Actors";
inline const std::string kReputationPanel = kMainCanvas + "/ReputationUpgradeScreen/Base/Panel";
inline const std::string kUpgradePanel = kMainCanvas + "/UpgradePopUp/Base/Panel";
inline const std::string kWelcomeBack = "GuiController/PopupCanvas/WelcomeBackScreen";
inline const std::string kWelcomeBase = kWelcomeBack + "/Base";
inline const std::string kWelcomePanel = kWelcomeBase + "/Panel";
inline const std::string kVideoOverlay = "GuiController/VideoCanvas/VideoOverlay";
inline const std::string kVideoBase = kVideoOverlay + "/Base";
inline const std::string kBoard = kMainCanvas + "/ClassifiedScreen/Base";
inline const std::string kDayScreen = kMainCanvas + "/DayScreen/Base";
inline const std::string kMenu = kDayScreen + "/Menu";
inline const std::string kUpgradeBtn = kDayScreen + "/BottomBar/UpgradeBtn";
inline const std::string kResultPanel = kMainCanvas + "/MiniGameResultScreen/Base/Panel";
inline const std::string kSpoonScreen = kMainCanvas + "/SpoonFeedGameScreen/Base";
inline const std::string kRattleScreen = kMainCanvas + "/ShakeToyMiniGameScreen/Base";
inline const std::string kRockingScreen = kMainCanvas + "/RockingChairMiniGameScreen/Base";
inline const std::string kBalloonScreen = kMainCanvas + "/BalloonBlowMiniGameScreen/Base";
// The first day's tutorial hand: its node sits where the overlay shows the baby in need.
inline const std::string kTutorialHand = kMainCanvas + "/TutorialScreen/Base/Step0/Hands/Hand";
// The sets of the care games, in the world.
inline const std::string kSpoonSet = "MiniGames/SpoonFeeding/Base";
inline const std::string kRattleSet = "MiniGames/ShakingToy/Base";
inline const std::string kBalloonSet = "MiniGames/BalloonBlow/Base/Set";
} // namespace nodes

class SceneProbe {
public:
    explicit SceneProbe(engine::Scene& scene) : scene_(&scene) {}

    // The node at `path`, or null. Each path is looked up once while its node lives; a node
    // destroyed since (the tutorial's content once it is done) is looked up again.
    engine::GameObject* Node(std::string_view path) const;
    bool Visible(std::string_view path) const;  // there and active in the hierarchy
    // The label's component at `path`, or null when there is no node or no label.
    const engine::Text* TextOf(std::string_view path) const;
    // The text shown at `path`; "" when there is no label there.
    std::string Label(std::string_view path) const;
    // Screen pixels (origin bottom left) of the centre of the UI node at `path`; (-1, -1) when
    // there is no UI node there.
    glm::vec2 Centre(std::string_view path) const;
    // The button at `path`, or null.
    engine::Button* ButtonOf(std::string_view path) const;
    // Whether a press at the centre of the button at `path` lands on that button, not on
    // something covering it.
    bool Reaches(std::string_view path) const;
    // Whether a finger can press there: inside the screen.
    static bool OnScreen(glm::vec2 at);

private:
    engine::Scene* scene_;
    mutable std::unordered_map<std::string, engine::ObjectRef> nodes_;
};

} // namespace content
