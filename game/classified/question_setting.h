// game/classified/question_setting.h — a marker the board's scene carries; nothing reads its
// fields today, the classified manager only hides it when the board is made.
#pragma once
#include "engine/core/component.h"

#include <vector>

namespace game {

class QuestionSetting : public engine::Component {
public:
    int locIndex = 0;
    engine::Transform* locPos = nullptr;
    std::vector<engine::Transform*> playerPos, crushPos, camPos;

    void SetStatus(bool status) { gameObject().SetActive(status); }
};

} // namespace game
