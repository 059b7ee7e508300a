// content/figure_animation.h — the animation content of the nursery's figures: the babies'
// state machine (chair, floor, stand and horse poses with their idle variants, cry and clap,
// the one-frame request parameters) and the caretaker's ("Idle", "Happy", "Sad"). Every state
// is a procedural pose over the parts the baby and caretaker models name. Built once, shared.
#pragma once
#include "engine/anim/animator_controller.h"

#include <memory>

namespace content {

// Parts the baby controller moves: "Model" (the whole figure), "main_body" (the head),
// "ArmL", "ArmR", "LegL", "LegR". Seat heights are in the pose: a chair seat is 0.49 up.
std::shared_ptr<const engine::AnimatorController> BabyController();
// Parts: "Figure" (the whole caretaker) and "Head".
std::shared_ptr<const engine::AnimatorController> CaretakerController();

inline constexpr float kChairSeatHeight = 0.49f;

} // namespace content
