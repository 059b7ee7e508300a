/*
 * Prepares one feeding set-up for a play and hides it again afterwards; the counters it clears are
 * then raised by the game as spoons are delivered.
 */
#include "game/minigames/spoon_feeding/spoon_feed_level.h"

#include "engine/core/transform.h"
#include "game/minigames/day_links.h"

namespace game {

void SpoonFeedLevel::Init(SpoonFeedMiniGame* game) {
    thisMiniGame = game;
    gameObject().SetActive(false);
}

glm::vec3 SpoonFeedLevel::OnSelected(engine::Transform* spoon) {
    completedNum = 0;
    totalSpoons = 0;
    gameObject().SetActive(true);
    day_links::CameraTo(camPos);
    if (spoon && spoonPos) {
        spoon->SetPosition(spoonPos->Position());
        spoon->SetRotation(spoonPos->Rotation());
    }
    if (refObj)
        for (engine::Transform* child : refObj->Children()) child->gameObject().SetActive(true);
    // The game keeps this as the spoon's resting place and as the source of the coordinate held
    // fixed in a drag.
    return spoonPos ? spoonPos->Position() : glm::vec3(0.0f);
}

void SpoonFeedLevel::Reset() { gameObject().SetActive(false); }

bool SpoonFeedLevel::DisablePoint(engine::Transform* point) {
    if (point) point->gameObject().SetActive(false);
    // Counts even when point is null, and without a refObj the level is reported as done.
    completedNum += 1;
    if (!refObj) return true;
    for (engine::Transform* child : refObj->Children())
        if (child->gameObject().ActiveSelf()) return false;
    return true;
}

} // namespace game
