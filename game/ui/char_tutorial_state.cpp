#include "game/ui/char_tutorial_state.h"

#include "engine/core/object_ref.h"
#include "engine/ui/rect_transform.h"

namespace game {

void CharTutorialState::InitState(int index) {
    if (charTrans) charInitPos = charTrans->anchoredPosition;
    TutorialState::InitState(index);
}

void CharTutorialState::ShowAll() {
    TutorialState::ShowAll();
    if (subgroup) subgroup->SetActive(false);
    if (!charTrans) {
        if (subgroup) subgroup->SetActive(true);
        return;
    }
    // A step shown again before its slide ended starts the slide over, never two at once.
    engine::Tweens::Kill(slide_);
    charTrans->anchoredPosition = charInitPos;
    slide_ = engine::Tweens::MoveAnchored(charTrans, charTargetPos, charTweenTime, [group = engine::ObjectRef(subgroup)] {
        if (group) group->SetActive(true);
    });
}

} // namespace game
