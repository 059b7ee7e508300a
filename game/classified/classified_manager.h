// game/classified/classified_manager.h — opens the classified board when a day's classifieds
// start: today's allowance is the day count clamped to 1..4.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"

#include <vector>

namespace game {

class QuestionSetting;

class ClassifiedManager : public engine::Component, public engine::SingleInstance<ClassifiedManager> {
public:
    int questRewardMultiplier = 0;              // scene data; nothing reads it
    engine::GameObject* thisBase = nullptr;     // the board's scene root
    std::vector<QuestionSetting*> settingsArray;
    int genericQuesIndex = 0;                   // scene data; nothing reads it

    void OnCreate() override;
    void StartClassified(int dayCount);

    // Babies to choose on the day with this count: 1, 1, 2, 3, then 4 from the fifth day on.
    static int AllowanceFor(int dayCount);
};

} // namespace game
