// engine/services/haptics.h — the haptics layer: a desktop has no vibration motor, so pulses
// are recorded (tests and tools read them) and otherwise ignored.
#pragma once

namespace engine {

class Haptics {
public:
    static void Selection() { ++selections_; }
    static void LightImpact() { ++lightImpacts_; }
    static int Selections() { return selections_; }
    static int LightImpacts() { return lightImpacts_; }
    static void ResetCounts() { selections_ = lightImpacts_ = 0; }

private:
    static inline int selections_ = 0;
    static inline int lightImpacts_ = 0;
};

} // namespace engine
