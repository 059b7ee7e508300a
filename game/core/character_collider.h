// game/core/character_collider.h — sits on a baby's click collider and names the actor it
// belongs to, so a tap that hits the collider reaches the right baby.
#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/core/player_object.h"

namespace game {

class CharacterCollider : public engine::Component {
public:
    PlayerObject* thisPlayer = nullptr;

    void OnCreate() override { thisPlayer = gameObject().GetComponentInParent<PlayerObject>(); }
    PlayerObject* GetPlayer() const { return thisPlayer; }
};

} // namespace game
