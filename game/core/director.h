// game/core/director.h — what the preloader, the screens and the save store ask of the start-up
// director: start loading the saved data, hear that it is loaded, and the screen most recently
// opened. MainDirector is the one director; the floors below it reach it through
// Director::Instance() without knowing it.
#pragma once
#include "engine/core/single_instance.h"

namespace game {

class ScreenBase;

class Director : public engine::SingleInstance<Director> {
public:
    static inline ScreenBase* _currentScreen = nullptr;    // the screen most recently opened

    virtual void LoadData() = 0;
    virtual void OnDataLoadComplete() = 0;

protected:
    Director() = default;
    virtual ~Director() = default;
};

} // namespace game
