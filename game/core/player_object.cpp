/*
 * Moves one baby between its day seat and a mini-game spot, and keeps its need, pay, face and
 * particle effects in step. SetPos stores the seat that ReturnToDayPos needs, and DayManager calls
 * ReturnToDayPos again when a mini-game hands back. Mood changes pass through ClearEmotions, so
 * the old mood's effects stop before new ones play. Poses are left to PlayerAnim, whose
 * SetAnimState also restarts or stops the idle routine.
 */
#include "game/core/player_object.h"

#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "game/core/day_stage.h"
#include "game/core/player_anim.h"

namespace game {

void PlayerObject::OnCreate() {
    isActivitySet = false;
    thisAnim = gameObject().GetComponentInChildren<PlayerAnim>(true);
    thisTrans = &transform();
    // The body renderer: "main_body" directly under the actor's first child.
    thisBodyRenderer = nullptr;
    if (transform().ChildCount() > 0)
        for (engine::Transform* child : transform().GetChild(0)->Children())
            if (child->gameObject().Name() == "main_body") {
                thisBodyRenderer = child->gameObject().GetComponent<engine::MeshRenderer>();
                break;
            }
}

void PlayerObject::SetPos(engine::Transform* target) {
    dayTrans = target;
    ReturnToDayPos();
}

glm::vec3 PlayerObject::HeadPosition() const {
    return thisBodyRenderer ? thisBodyRenderer->transform().Position() : transform().Position() + glm::vec3(0, 0.5f, 0);
}

// SetMiniGamePos may have left the baby parented to the horse, so it goes back under actorParent
// before the seat's position and rotation are written.
void PlayerObject::ReturnToDayPos() {
    if (DayStage* day = DayStage::Instance(); day && day->actorParent) transform().SetParent(day->actorParent, true);
    if (dayTrans) {
        transform().SetPosition(dayTrans->Position());
        transform().SetRotation(dayTrans->Rotation());
    }
    if (thisAnim) thisAnim->SetAnimState(ActorAnimStates::Chair);
    currEmotion = EmotionType::Normal;
    ResetEmotion();
    // Chair, set above, is the default. For the seat named "Pos_4" this second call stops the
    // chair's idle routine and overwrites CharPose 0 with 1, so the floor pose holds; the choice
    // rests on that object name alone.
    if (dayTrans && dayTrans->gameObject().Name() == "Pos_4" && thisAnim) thisAnim->SetAnimState(ActorAnimStates::Floor);
}

void PlayerObject::SetMiniGamePos(engine::Transform* _pos, ActorAnimStates _state) {
    if (_pos) {
        transform().SetPosition(_pos->Position());
        transform().SetRotation(_pos->Rotation());
    }
    currEmotion = EmotionType::Normal;
    ResetEmotion();
    if (thisAnim) thisAnim->SetAnimState(_state);
    // On the rocking horse the baby moves with the horse.
    if (_state == ActorAnimStates::Horse && _pos) transform().SetParent(_pos, true);
}

void PlayerObject::SetAction() {
    isInAction = true;
    // The upper bound is excluded, so this draws 1 to 4.
    actorIssueType = MiniGameType(engine::Random::Range(1, 5));
    // With isReset false the 2 goes unused: the crying lasts until DisableAction or another reset
    // ends it.
    SetEmotion(EmotionType::Cry, false, 2);
}

// The sum is cut to an integer before halving, so a range of 10 to 25 gives 35 / 2 = 17.
int PlayerObject::MiddlePay(glm::vec2 range) { return int(range.x + range.y) / 2; }

// A wrong play pays a random amount from the range with its fraction cut, so a draw of 17.9 pays
// 17. DayManager calls this before raising onActorPaid, so listeners find the amount already set.
void PlayerObject::SetCredit(bool isCorrect) {
    isCorrectPlay = isCorrect;
    if (isCorrect) finalCredit = MiddlePay(creditLimit);
    else finalCredit = int(engine::Random::Range(creditLimit.x, creditLimit.y));
}

void PlayerObject::DisableAction() {
    currEmotion = EmotionType::Normal;
    ResetEmotion();
    isInAction = false;
}

// Effects and faces are indexed differently: cry is effect 3 with face 1, happy is effect 1 with
// face 2, sad is effect 2 with face 3.
void PlayerObject::SetEmotion(EmotionType type, bool isReset, float time) {
    currEmotion = type;
    switch (type) {
    case EmotionType::Normal:
        ResetEmotion();
        break;
    case EmotionType::Cry:
        ClearEmotions();
        for (auto* tear : cryParticle)
            if (tear) tear->Play();
        SetFace(emotionArray[1]);
        if (thisEmotion[3]) thisEmotion[3]->Play();
        break;
    case EmotionType::Happy:
        ClearEmotions();
        if (thisEmotion[1]) thisEmotion[1]->Play();
        SetFace(emotionArray[2]);
        break;
    case EmotionType::Sad:
        ClearEmotions();
        if (thisEmotion[2]) thisEmotion[2]->Play();
        SetFace(emotionArray[3]);
        break;
    }
    if (isReset) CallLater("ResetEmotion", time, [this] { ResetEmotion(); });
}

// Sets currEmotion itself because SetEmotion's delayed call arrives here directly.
void PlayerObject::ResetEmotion() {
    currEmotion = EmotionType::Normal;
    ClearEmotions();
    SetFace(emotionArray[0]);
}

// Touches only the particles; callers set currEmotion and the face.
void PlayerObject::ClearEmotions() {
    for (auto* fx : thisEmotion)
        if (fx) {
            fx->Stop();
            fx->Clear();
        }
    for (auto* tear : cryParticle)
        if (tear) tear->Stop();
    for (auto* tear : cryParticle)
        if (tear) tear->Clear();
}

void PlayerObject::SetCryAnim(bool status) {
    // A rider keeps the riding pose: the chair's cry, or the chair pose after it, would seat the
    // baby at chair height above the saddle. The tears still show.
    if (thisAnim && thisAnim->currAnimState == ActorAnimStates::Horse) return;
    if (status) {
        if (thisAnim) thisAnim->FireTrigger("ChairCry");
    } else if (thisAnim) {
        thisAnim->SetAnimState(ActorAnimStates::Chair);
    }
}

void PlayerObject::SetFace(engine::TextureId face) {
    // This actor's own material instance (made on first use): other babies keep their faces.
    if (thisBodyRenderer && face) thisBodyRenderer->material().mainTexture = face;
}

} // namespace game
