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
// The rocking horse, long along local x; returns the object that rocks (pivot on the floor).
engine::GameObject* RockingHorse(Painter& p, engine::Transform* parent);
// The pump stand with its hose.
void PumpStand(Painter& p, engine::Transform* parent);
// A balloon for a template: the root scales (1 when spawned), the skin and string below it.
void Balloon(engine::GameObject& root, engine::MaterialId skin, engine::MaterialId string);

} // namespace content::props
