/*
 * Plays the caretaker's moods through animator triggers, looking the animator up again while the
 * cached pointer is null, so a mood set before OnStart can still work.
 */
#include "game/core/caretaker_char.h"

#include "engine/anim/animator.h"

namespace game {

void CaretakerChar::OnStart() { thisAnim = GetComponent<engine::Animator>(); }

void CaretakerChar::SetIdle() {
    if (!thisAnim) thisAnim = GetComponent<engine::Animator>();
    if (thisAnim) thisAnim->SetTrigger("Idle");
}

void CaretakerChar::SetHappySad(bool isHappy) {
    if (!thisAnim) thisAnim = GetComponent<engine::Animator>();
    if (thisAnim) thisAnim->SetTrigger(isHappy ? "Happy" : "Sad");
}

} // namespace game
