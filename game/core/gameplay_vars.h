// game/core/gameplay_vars.h — the day screen's panel references: the gameplay panel, its bottom
// button bar (hidden while a pop-up covers the day), the reputation button that drops in, and
// the insufficient-funds pop-up.
#pragma once
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace game {

struct GameplayVars {
    engine::GameObject* baseGo = nullptr;
    engine::GameObject* bottomBtnBaseGo = nullptr;
    engine::RectTransform* repBtn = nullptr;
    engine::GameObject* insufficientFundGO = nullptr;

    void Init() {}
    void ShowGameplay(bool status) {
        if (baseGo) baseGo->SetActive(status);
        if (bottomBtnBaseGo) bottomBtnBaseGo->SetActive(status);
    }
    void HideButtonsPopUp() {
        if (bottomBtnBaseGo) bottomBtnBaseGo->SetActive(false);
    }
    void ShowButton() {
        if (bottomBtnBaseGo) bottomBtnBaseGo->SetActive(true);
    }
};

} // namespace game
