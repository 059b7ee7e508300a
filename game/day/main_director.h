// game/day/main_director.h — the start-up director: records the screen shape at creation,
// starts loading the saved data when the preloader asks, and once it is loaded initialises the
// game play manager, removes the preloader and fades the scene in. The floors below see it as
// their Director, which also keeps the screen most recently opened (_currentScreen).
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "game/core/director.h"

#include <string>
#include <vector>

namespace game {

class ScreenBase;
class ScreenFade;

class MainDirector : public engine::Component, public engine::SingleInstance<MainDirector>, public Director {
public:
    using engine::SingleInstance<MainDirector>::Instance;
    using engine::SingleInstance<MainDirector>::HasInstance;

    ScreenFade* screenFade = nullptr;                      // scene data
    bool isGameLoad = false;
    std::vector<std::string> pendingPurchase;

    void OnCreate() override;
    void LoadData() override;
    void OnDataLoadComplete() override;
    void RemoveUnUsedAssets();

    // True when height / width is strictly below 1.5.
    static bool ComputeIsWide(int width, int height);
};

} // namespace game
