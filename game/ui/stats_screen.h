// game/ui/stats_screen.h — the stats pop-up: three bars for the friend, love and style stats.
#pragma once
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"
#include "game/ui/screen_base.h"

namespace game {

class StatsScreen : public ScreenBase, public engine::SingleInstance<StatsScreen> {
public:
    engine::Image* friendProgressbar = nullptr;
    engine::Image* loveProgressbar = nullptr;
    engine::Image* styleProgressbar = nullptr;

    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    void ButtonClick(engine::Button* _button) override;
};

} // namespace game
