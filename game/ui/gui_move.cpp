#include "game/ui/gui_move.h"

namespace game {

void GuiMove::OnCreate() {
    trans = &transform();
    initPos = isLocal ? trans->localPosition : trans->Position();
}

void GuiMove::Place(const glm::vec3& pos) {
    if (isLocal) trans->localPosition = pos;
    else trans->SetPosition(pos);
}

void GuiMove::InitialseCompement(bool shouldTween) {
    if (!gameObject().ActiveSelf()) return;
    Place(initPos);
    MoveToPos(shouldTween, targetPos);
}

void GuiMove::MoveToPos(bool shouldTween, const glm::vec3& pos) {
    // The tweened move is not animated: elements stay where they are (tweenDuration is data only).
    if (shouldTween) return;
    Place(pos);
}

void GuiMove::Reset(bool shouldTween) {
    if (!gameObject().ActiveSelf()) return;
    const glm::vec3 destination = exitPos == glm::vec3(0.0f) ? initPos : exitPos;
    MoveToPos(shouldTween, destination);
}

} // namespace game
