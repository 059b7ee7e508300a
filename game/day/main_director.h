// game/day/main_director.h — the start-up director: records the screen shape at creation,
// starts loading the saved data when the preloader asks, and once it is loaded initialises the
// game play manager, removes the preloader and fades the scene in.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <string>
#include <vector>

namespace game {

class ScreenBase;
class ScreenFade;

class MainDirector : public engine::Component, public engine::SingleInstance<MainDirector> {
public:
    ScreenFade* screenFade = nullptr;                      // scene data
    static inline ScreenBase* _currentScreen = nullptr;    // the screen most recently opened
    bool isGameLoad = false;
    std::vector<std::string> pendingPurchase;

    void OnCreate() override;
    void LoadData();
    void OnDataLoadComplete();
    void RemoveUnUsedAssets();

    // True when height / width is strictly below 1.5.
    static bool ComputeIsWide(int width, int height);
};

} // namespace game
