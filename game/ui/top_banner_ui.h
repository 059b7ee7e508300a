// game/ui/top_banner_ui.h — the always-present banner: the player's credits and the
// settings and stats buttons. It never registers: the accessor finds it in the scene.
#pragma once
#include "engine/core/component.h"
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"

#include <string>
#include <vector>

namespace game {

class TopBannerUI : public engine::Component, public engine::SingleInstance<TopBannerUI> {
public:
    engine::Text* currCreditText = nullptr;
    std::vector<engine::GameObject*> topButtons;  // entries 0 and 1 are shown and hidden together

    void SetBanner(bool status) { gameObject().SetActive(status); }
    void SetTopButtons(bool status);
    void SetCurrCredit(const std::string& _text) {
        if (currCreditText) currCreditText->SetText(_text);
    }
    void OnSettingsScreenPress();
    void OnStatsScreenPress();
};

} // namespace game
