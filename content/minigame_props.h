// content/minigame_props.h — the 3D pieces of the care games, built in a parent's local space:
// a small room corner, the spoon, the rattle, the rocking horse, the pump stand and a balloon.
#pragma once
#include "content/painter.h"

namespace content::props {

// A floor and a back wall behind the set (the wall at local z = 1.6).
void Backdrop(Painter& p, engine::Transform* parent);
// The spoon: handle along local z, bowl at the front; origin at the bowl.
engine::GameObject* Spoon(Painter& p, engine::Transform* parent);
// A bowl of mash for the high chair's tray.
void Bowl(Painter& p, engine::Transform* parent, glm::vec3 at);
// The play mat of the floor levels.
void Mat(Painter& p, engine::Transform* parent);
// The rattle: handle and a ball head; origin at the head.
engine::GameObject* Rattle(Painter& p, engine::Transform* parent);
// A star marking a rattle point.
engine::GameObject* Star(Painter& p, engine::Transform* parent, const std::string& name, glm::vec3 at);
// The rocking horse, long along local x, standing on its rockers at the parent's origin. Returns
// the object that rocks: it sits kRockerRadius above the floor, at the centre of the rockers'
// arcs, so turning it about local z rolls the rockers on the floor (up to the arcs' ends, about
// 40 degrees either way). A point on the horse at height y above the floor is at y - kRockerRadius
// in the rocking object's space.
inline constexpr float kRockerRadius = 0.9f;
inline constexpr float kRockerHalfSpan = 0.58f;  // half the rockers' length along x
engine::GameObject* RockingHorse(Painter& p, engine::Transform* parent);
// The pump stand with its hose.
void PumpStand(Painter& p, engine::Transform* parent);
// A balloon for a template: the root scales (1 when spawned), the skin and string below it.
void Balloon(engine::GameObject& root, engine::MaterialId skin, engine::MaterialId string);

} // namespace content::props
