/*
 * Runs the upgrade pop-up: InitScreen draws the rows and hides the banner's buttons, UpdateLoop
 * redraws when a check value has moved, and ButtonClick buys through UpgradeCost. Levels, prices
 * and balance are read afresh from the CreditLedger and its UpgradeCost; the only copy kept here
 * is each row's shownCheck, used to notice changes. ExitScreen undoes what InitScreen set, the
 * pop-up flag and the banner's buttons, so the two must stay paired.
 */
#include "game/economy/upgrade_pop_up.h"

#include "engine/core/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

#include "game/core/credit_ledger.h"
#include "game/core/number_handler.h"
#include "game/economy/offline_earnings.h"
#include "game/economy/reputation_upgrade_screen.h"
#include "game/economy/upgrade_cost.h"
#include "game/input/touch_script.h"
#include "game/ui/top_banner_ui.h"
#include "game/world/tap_feedback.h"

namespace game {

namespace {
// Whole hours per level are taken first and then multiplied, so a fraction of an hour per level is
// dropped. If a level were worth 120 minutes, level 4 would give 2 x 4 = 8 h.
int Hours(int questLevel) { return int(OfflineEarnings::kMinutesPerQuestLevel / 60) * questLevel; }
} // namespace

std::string UpgradePopUp::IdleGivesText(int level, bool atMax) {
    if (atMax) return "x" + std::to_string(level) + " while away";
    return "x" + std::to_string(level) + " \u2192 x" + std::to_string(level + 1) + " while away";
}

std::string UpgradePopUp::QuestGivesText(int level, bool atMax) {
    if (atMax) return std::to_string(Hours(level)) + " h away";
    return std::to_string(Hours(level)) + " h \u2192 " + std::to_string(Hours(level + 1)) + " h away";
}

void UpgradePopUp::OnCreate() {
    Register(this);
    ScreenBase::OnCreate();
}

void UpgradePopUp::InitScreen() {
    TouchScript::isPopupPresent = true;
    ScreenBase::InitScreen(false);
    // Clears a shortfall note left from an earlier opening.
    if (noteText) noteText->SetText("");
    RefreshRows();
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(false);
    OnScreenLoadComplete();
}

void UpgradePopUp::ExitScreen() {
    ScreenBase::ExitScreen();
    TouchScript::isPopupPresent = false;
    if (TopBannerUI* banner = TopBannerUI::Instance()) banner->SetTopButtons(true);
}

void UpgradePopUp::RefreshRows() {
    const CreditLedger* gpm = CreditLedger::Instance();
    const UpgradeCost* cost = gpm ? gpm->thisUpgrades : nullptr;
    if (!gpm || !cost) return;
    for (int t = Idle; t <= Quest; ++t) {
        // The Track values double as row indices, so they must stay 0 and 1 to match the
        // two-element array.
        Row& row = rows[size_t(t)];
        const int level = t == Idle ? gpm->currIdleUpgrade : gpm->currQuestUpgrade;
        const int check = t == Idle ? cost->lastUpgrade1CheckVal : cost->lastUpgrade2CheckVal;
        const engine::Credit& price = t == Idle ? cost->m_nextUpgrade1Cost : cost->m_nextUpgrade2Cost;
        // A zero price means there is no next level, even if the check has not reached -1 yet. The
        // price and "gives" labels follow this test; the caption and the button follow the check
        // alone.
        const bool atMax = check == -1 || price == 0;
        if (row.levelText) row.levelText->SetText("Level " + std::to_string(level));
        if (row.priceText) row.priceText->SetText(atMax ? "top level" : NumberHandler::GetString(price));
        if (row.givesText) row.givesText->SetText(t == Idle ? IdleGivesText(level, atMax) : QuestGivesText(level, atMax));
        if (row.buyCaption) row.buyCaption->SetText(check == -1 ? "MAX" : "Buy");
        SetButtonStatus(row.buyButton, check == 1);
        row.shownCheck = check;
    }
}

void UpgradePopUp::UpdateLoop() {
    // A faded Buy takes no tap; a press on it says why.
    if (engine::Input::PointerPressed()) {
        // The press is converted to canvas coordinates because the button rectangles below are in
        // them.
        const glm::vec2 at = engine::Canvas::ScreenToCanvas(engine::Input::PointerPosition());
        for (int t = Idle; t <= Quest; ++t) {
            const Row& row = rows[size_t(t)];
            // Skips enabled buttons, whose taps arrive through ButtonClick, and rows at their
            // maximum, which have no price to fall short of.
            if (!row.buyButton || row.buyButton->interactable || row.shownCheck == -1) continue;
            const auto* rt = row.buyButton->gameObject().GetComponent<engine::RectTransform>();
            const engine::Rect r = rt ? rt->CanvasRect() : engine::Rect{};
            // The far edges are excluded, so of two buttons that touch edge to edge only one
            // answers a press.
            if (at.x >= r.x && at.x < r.x + r.w && at.y >= r.y && at.y < r.y + r.h) ShowShortfall(Track(t));
        }
    }
    // Credits can change under the open pop-up; redraw only when a check moved.
    const CreditLedger* gpm = CreditLedger::Instance();
    const UpgradeCost* cost = gpm ? gpm->thisUpgrades : nullptr;
    if (cost && (rows[Idle].shownCheck != cost->lastUpgrade1CheckVal || rows[Quest].shownCheck != cost->lastUpgrade2CheckVal))
        RefreshRows();
}

void UpgradePopUp::ShowShortfall(Track t) {
    const CreditLedger* gpm = CreditLedger::Instance();
    const UpgradeCost* cost = gpm ? gpm->thisUpgrades : nullptr;
    if (!noteText || !cost) return;
    const engine::Credit& price = t == Idle ? cost->m_nextUpgrade1Cost : cost->m_nextUpgrade2Cost;
    noteText->SetText("Not enough: costs " + NumberHandler::GetString(price) + ", you have " +
                      NumberHandler::GetString(gpm->m_playerCredit));
}

void UpgradePopUp::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    TapFeedback::ButtonClick();
    CreditLedger* gpm = CreditLedger::Instance();
    UpgradeCost* cost = gpm ? gpm->thisUpgrades : nullptr;
    if (_button == closeButton || _button->Name() == "CloseUpgradePopUp") {
        ExitScreen();
        return;
    }
    // Tested after the close branch, so the pop-up can be closed even when there is no ledger.
    if (!cost) return;
    if (_button == rows[Idle].buyButton) cost->BuyUpgrade1();
    else if (_button == rows[Quest].buyButton) cost->BuyUpgrade2();
    // Needed even though UpdateLoop redraws: a purchase can leave the check at 1 while level and
    // price have changed, and UpdateLoop compares checks only.
    RefreshRows();
}

} // namespace game
