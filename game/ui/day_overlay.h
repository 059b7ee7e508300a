// game/ui/day_overlay.h — the day screen as the pop-ups opened over it see it: a screen with the
// gameplay panel whose bottom buttons they hide while they cover the day and show again when
// they close. DayScreen is the one overlay; the screens below its floor reach it through
// DayOverlay::Instance() without knowing it.
//
//   if (DayOverlay* day = DayOverlay::Instance(); day && day->isUpdateInput) day->gameplay.HideButtonsPopUp();
#pragma once
#include "engine/core/single_instance.h"
#include "game/core/gameplay_vars.h"
#include "game/ui/screen_base.h"

namespace game {

class DayOverlay : public ScreenBase, public engine::SingleInstance<DayOverlay> {
public:
    GameplayVars gameplay;                                // scene data

protected:
    DayOverlay() = default;
};

} // namespace game
