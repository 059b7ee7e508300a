// game/ui/char_tutorial_state.h — a tutorial step that also slides a character picture in: each
// time the step is shown the picture starts from where it was built and moves to its target,
// and the step's sub-group (a speech bubble, say) appears once it has arrived.
// Relies on the engine's tweens; the slide is dropped with the picture if it dies first.
#pragma once
#include "engine/tween/tween.h"
#include "game/ui/tutorial_state.h"

#include <glm/glm.hpp>

namespace engine { class RectTransform; }

namespace game {

class CharTutorialState : public TutorialState {
public:
    engine::RectTransform* charTrans = nullptr;  // scene data: the picture that slides in
    glm::vec2 charTargetPos{0.0f, 0.0f};         // scene data: its anchored position at the end
    float charTweenTime = 0.3f;                  // scene data, seconds
    engine::GameObject* subgroup = nullptr;      // scene data: hidden during the slide
    glm::vec2 charInitPos{0.0f, 0.0f};           // the picture's anchored position at creation

    void InitState(int index) override;
    void ShowAll() override;

private:
    engine::TweenId slide_;
};

} // namespace game
