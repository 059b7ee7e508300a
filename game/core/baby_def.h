// game/core/baby_def.h — one baby offered on the classified board: name, picture, pay range and
// the template its actor is made from. Definitions are scene data owned by the content layer.
#pragma once
#include "engine/core/template.h"
#include "engine/render/texture.h"

#include <glm/glm.hpp>

#include <string>

namespace game {

struct BabyDef {
    std::string babyName;
    engine::TextureId babyImage;               // the portrait shown on the board
    glm::vec2 creditLimit{0.0f};               // x: lowest pay, y: highest pay; re-rolled every day
    const engine::Template* actorPrefab = nullptr;
};

} // namespace game
