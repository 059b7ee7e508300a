// game/world/tap_feedback.h — what a tap feels and sounds like: a button's selection buzz and
// click, a boost tap's light buzz and boost sound; the buzz only while vibration is on
// (GlobalClass::VibrationLevel 1), the sound through the AudioManager when there is one.
// GamePlayManager::OnButtonClick and OnBoostTap are these; screens on any floor above call them.
#pragma once

namespace game {

class TapFeedback {
public:
    static void ButtonClick();
    static void BoostTap();
};

} // namespace game
