// content/screens.h — the UI of the nursery: canvases, the screens with their buttons wired, the
// top banner and the fade surface, each built from assets/ui/*.json.
#pragma once

#include <string>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace game {
class TopBannerUI;
class ScreenFade;
class RewardNotifier;
class UpgradePopUp;
} // namespace game

namespace content {

struct ScreenSet {
    game::TopBannerUI* topBanner = nullptr;
    game::ScreenFade* screenFade = nullptr;
    game::RewardNotifier* rewardNotifier = nullptr;
    game::UpgradePopUp* upgradePopUp = nullptr;
};

ScreenSet BuildScreens(engine::Scene& scene, const std::string& assetsDir);

} // namespace content
