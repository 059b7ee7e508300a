// content/crowd.h — the nursery's background crowd and floating labels: the parents' figures
// (two looks, one character pool each) and their animation, the NpcDetail markers where they
// wait (a bench under the window, the door), the WaitingParents that places them each day, and
// the pool of pay labels over the 3D view with the PayLabels that raises one per payment, and the
// marker bubble that follows the baby in need.
#pragma once
#include "engine/anim/animator_controller.h"

#include <memory>

namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace content {

struct StageSet;

// Parts: "Figure" (the whole body), "Head", "ArmL", "ArmR", "LegL", "LegR". Integers "SitIdle"
// (0-5) and "StandIdle" (0-3), -1 when none; triggers "Sit", "Stand", "Wave"; states "SitDown"
// and "StandUp" carry the figure from standing to seated and back.
std::shared_ptr<const engine::AnimatorController> ParentController();

inline constexpr int kLabelsAdoptedUpFront = 4;  // one per baby of a full day

// `labelParent` is the canvas node the labels live under (drawn under the screens).
void BuildCrowd(engine::Scene& scene, StageSet& stage, engine::Transform* labelParent);

} // namespace content
