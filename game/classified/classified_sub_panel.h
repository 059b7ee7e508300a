// game/classified/classified_sub_panel.h — one ad on the board: a baby's portrait, name and pay
// range, its select button and its "chosen" marker. Filled from a BabyDef every day.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/graphic.h"

#include <string>

namespace game {

struct BabyDef;

class ClassifiedSubPanel : public engine::Component {
public:
    int panelId = 0;                           // scene data; nothing reads it
    engine::Text* babyName = nullptr;
    engine::Image* babyImage = nullptr;
    engine::Text* babyReward = nullptr;
    engine::GameObject* selectedGO = nullptr;  // shown while the ad is chosen
    engine::GameObject* selectGO = nullptr;    // the select button, shown while it can be chosen
    BabyDef* thisBabyDef = nullptr;
    bool isSelected = false;

    void SetupPanel(BabyDef* _babyDef);
    void OnSelect();
    void OnUnSelect();
    // Shows or hides the select button of an ad that is not chosen; a chosen ad keeps its marker.
    void SetSelectButton(bool status);

    // "35$ - 50$": each limit in the default number text for floats (no decimals when whole).
    static std::string RewardText(float low, float high);
};

} // namespace game
