/*
 * Keeps the state of one rattle set-up, using each point's active flag as the record of what is
 * still to do. A search stores the engaged point in closestPoint, and DisablePoint then retires
 * that point, so a search has to come first.
 */
#include "game/minigames/shaking_toy/shake_toy_level.h"

#include "engine/core/transform.h"
#include "game/minigames/day_links.h"
#include "game/minigames/shaking_toy/shake_toy_minigame.h"
#include "game/minigames/shaking_toy/shake_toy_screen.h"

namespace game {

void ShakeToyLevel::Init(ShakeToyMiniGame* game) {
    thisMiniGame = game;
    // Copied once, so the game must have resolved its own screen before it calls Init, as its
    // OnStart does.
    thisScreen = game ? game->shakeToyScreen : nullptr;
    gameObject().SetActive(false);
}

glm::vec3 ShakeToyLevel::OnSelected(engine::Transform* shaker) {
    completedNum = 0;
    closestPoint = nullptr;
    gameObject().SetActive(true);
    day_links::CameraTo(camPos);
    if (shaker && shakerPos) {
        shaker->SetPosition(shakerPos->Position());
        shaker->SetRotation(shakerPos->Rotation());
    }
    // Comes after CameraTo because the screen projects the points through the main camera at this
    // moment.
    if (thisScreen) thisScreen->SetUpScreen(refObj);
    for (engine::Transform* point : refObj) point->gameObject().SetActive(true);
    return shakerPos ? shakerPos->Position() : glm::vec3(0.0f);
}

glm::vec3 ShakeToyLevel::GetClosePoint(glm::vec3 target) {
    closestPoint = nullptr;
    float best = 1000.0f;
    for (engine::Transform* point : refObj) {
        if (!point->gameObject().ActiveSelf()) continue;
        const glm::vec3 p = point->Position();
        const float d = glm::distance(glm::vec3(p.x, p.y, 0.0f), target);
        // With a radius of 0.3, points at 0.25 and 0.1 give the one at 0.1, while one at 0.35 is
        // never taken.
        if (d < best && d < closeDist) {
            closestPoint = point;
            best = d;
        }
    }
    return closestPoint ? closestPoint->Position() : glm::vec3(0.0f);
}

bool ShakeToyLevel::DisablePoint() {
    // closestPoint stays set until the next search, so a second call without one would count the
    // same point again.
    if (closestPoint) {
        closestPoint->gameObject().SetActive(false);
        completedNum += 1;
        if (thisScreen) thisScreen->HideRefAtIndex(GetIndexOfDisabledObj(closestPoint));
    }
    for (engine::Transform* point : refObj)
        if (point->gameObject().ActiveSelf()) return false;
    return true;
}

int ShakeToyLevel::GetIndexOfDisabledObj(const engine::Transform* point) const {
    for (size_t i = 0; i < refObj.size(); ++i)
        if (refObj[i] == point) return int(i);
    // HideRefAtIndex ignores a negative index, so an unlisted point hides no marker.
    return -1;
}

void ShakeToyLevel::Reset() { gameObject().SetActive(false); }

} // namespace game
