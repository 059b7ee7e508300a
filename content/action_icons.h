// content/action_icons.h — the icons of the four care actions, drawn in code: a spoon, a rattle,
// a rocking horse and a balloon, plum ink on a disc of the action's colour.
#pragma once
#include "engine/render/color.h"
#include "engine/render/texture.h"

#include <string>

namespace content {

// `icon`: spoon, rattle, horse or balloon. Returns a null texture for an unknown name.
engine::TextureId PaintActionIcon(const std::string& icon, engine::Color disc);

} // namespace content
