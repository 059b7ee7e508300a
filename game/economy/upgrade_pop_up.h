// game/economy/upgrade_pop_up.h — the upgrade pop-up over the day screen: one row per upgrade
// track with its level, the next level's price in short form and what that level gives, and a
// buy button that is enabled exactly when the track's affordability check reads 1, faded with
// the disable colour at 0 and reading "MAX" at -1; a tap on a faded one says what the level costs
// and what the player has. Opened by the day screen's "UpgradeBtn", closed by its
// "CloseUpgradePopUp".
#pragma once
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"
#include "game/ui/screen_base.h"

#include <array>
#include <string>

namespace game {

class UpgradePopUp : public ScreenBase, public engine::SingleInstance<UpgradePopUp> {
public:
    enum Track { Idle = 0, Quest = 1 };

    // One row's labels and button (scene data).
    struct Row {
        engine::Text* levelText = nullptr;
        engine::Text* priceText = nullptr;
        engine::Text* givesText = nullptr;
        engine::Button* buyButton = nullptr;
        engine::Text* buyCaption = nullptr;
        int shownCheck = -2;  // the check value the row shows; -2 before the first refresh
    };
    std::array<Row, 2> rows;
    engine::Button* closeButton = nullptr;  // scene data: "CloseUpgradePopUp"
    engine::Text* noteText = nullptr;       // scene data: why a faded Buy buys nothing

    void OnCreate() override;
    void ShowShortfall(Track t);
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    void UpdateLoop() override;
    void ButtonClick(engine::Button* _button) override;

    // Redraws both rows from the levels, prices and checks.
    void RefreshRows();

    // What the next level gives, in plain words: "x3 → x4 while away", "8 h → 10 h away"; at the
    // maximum only the current value.
    static std::string IdleGivesText(int level, bool atMax);
    static std::string QuestGivesText(int level, bool atMax);
};

} // namespace game
