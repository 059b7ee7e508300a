/*
 * Fills one ad from a baby definition and switches it between selectable and chosen. The board
 * calls OnSelect or OnUnSelect on the ad that was clicked, and SetSelectButton on the whole set
 * when the pick limit is reached or freed.
 */
#include "game/classified/classified_sub_panel.h"

#include "game/core/baby_def.h"

#include <fmt/format.h>

namespace game {

std::string ClassifiedSubPanel::RewardText(float low, float high) {
    // The shortest text that reads back as the same float, as a float prints by default.
    return fmt::format("{}$ - {}$", low, high);
}

void ClassifiedSubPanel::SetupPanel(BabyDef* _babyDef) {
    thisBabyDef = _babyDef;
    isSelected = false;
    // A null definition leaves the old texts and picture, but the selection is still reset.
    if (_babyDef) {
        if (babyName) babyName->SetText(_babyDef->babyName);
        if (babyImage) babyImage->sprite = _babyDef->babyImage;
        if (babyReward) babyReward->SetText(RewardText(_babyDef->creditLimit.x, _babyDef->creditLimit.y));
    }
    if (selectedGO) selectedGO->SetActive(false);
    if (selectGO) selectGO->SetActive(true);
}

void ClassifiedSubPanel::OnSelect() {
    isSelected = true;
    if (selectedGO) selectedGO->SetActive(true);
    if (selectGO) selectGO->SetActive(false);
}

void ClassifiedSubPanel::OnUnSelect() {
    isSelected = false;
    if (selectedGO) selectedGO->SetActive(false);
    if (selectGO) selectGO->SetActive(true);
}

void ClassifiedSubPanel::SetSelectButton(bool status) {
    // Without this return, freeing a pick would show the select button again on ads still chosen.
    if (isSelected) return;
    if (selectGO) selectGO->SetActive(status);
}

} // namespace game
