// game/core/player_object.h — a baby actor of the day: its need, its pay, its face and effects,
// and where it sits. Made by the day manager from the baby's template and destroyed at the next
// day count-up. The face is set on this actor's own material instance, so only this baby's face
// changes when it cries.
#pragma once
#include "engine/core/component.h"
#include "engine/core/credit.h"
#include "engine/render/texture.h"
#include "game/core/game_types.h"

#include <glm/glm.hpp>

#include <array>

namespace engine {
class MeshRenderer;
class ParticleSystem;
} // namespace engine

namespace game {

class PlayerAnim;

class PlayerObject : public engine::Component {
public:
    bool isActivitySet = false;
    bool isInAction = false;
    bool isCorrectPlay = false;
    MiniGameType actorIssueType = MiniGameType::Empty;
    PlayerAnim* thisAnim = nullptr;
    EmotionType currEmotion = EmotionType::Normal;
    engine::Transform* dayTrans = nullptr;
    engine::Transform* thisTrans = nullptr;
    glm::vec2 creditLimit{0.0f};
    std::array<engine::ParticleSystem*, 2> cryParticle{};  // template data: the two tear effects
    std::array<engine::ParticleSystem*, 4> thisEmotion{};  // template data: 1 happy, 2 sad, 3 cry
    std::array<engine::TextureId, 4> emotionArray{};       // template data: normal, cry, happy, sad
    // The pay fixed when the need is met; a credit amount, so the day's total adds up exactly.
    engine::Credit finalCredit = 0;
    engine::MeshRenderer* thisBodyRenderer = nullptr;

    void OnCreate() override;

    PlayerAnim* GetAnim() const { return thisAnim; }
    const engine::Credit& GetCredit() const { return finalCredit; }
    // Where the head is drawn: the body renderer's place, else half a unit above the seat.
    glm::vec3 HeadPosition() const;
    EmotionType GetEmotion() const { return currEmotion; }

    void SetPos(engine::Transform* target);
    void ReturnToDayPos();
    void SetMiniGamePos(engine::Transform* _pos, ActorAnimStates _state);
    void SetAction();
    void SetCredit(bool isCorrect);
    void DisableAction();
    void SetEmotion(EmotionType type, bool isReset, float time);
    void ResetEmotion();
    void ClearEmotions();
    void SetCryAnim(bool status);

    // The pay of a correct play: the integer middle of the range, rounded down.
    static int MiddlePay(glm::vec2 range);

private:
    void SetFace(engine::TextureId face);
};

} // namespace game
