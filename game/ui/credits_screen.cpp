/*
 * Fills the best-days line on opening and turns button names into leaving or opening a link. The
 * scores are read through the leaderboard manager, which may not have started yet, so the text has
 * a fallback.
 */
#include "game/ui/credits_screen.h"

#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/credit.h"
#include "game/core/number_handler.h"
#include "game/services/leader_board_manager.h"
#include "game/ui/settings_screen.h"

namespace game {

void CreditsScreen::OnCreate() {
    ScreenBase::OnCreate();
    Register(this);
}

void CreditsScreen::InitScreen() {
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
    if (bestDaysText) bestDaysText->SetText(BestDaysLine());
}

std::string CreditsScreen::BestDaysLine() {
    const LeaderBoardManager* boards = LeaderBoardManager::GetInstance();
    // A missing manager and an empty board both yield an empty list, and so the same fallback
    // text.
    const std::vector<int64_t> best = boards ? boards->BestScores(LeaderBoardManager::kBestDaysBoard) : std::vector<int64_t>{};
    if (best.empty()) return "No day paid yet";
    std::string line;
    // The separator goes in only once the line has text, so two pays read "A  ·  B" with none at
    // either end.
    for (const int64_t pay : best) line += (line.empty() ? "" : "  ·  ") + NumberHandler::GetString(engine::Credit(long(pay)));
    return line;
}

void CreditsScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    const std::string& name = _button->Name();
    if (name == "Back") {
        ExitScreen();
        return;
    }
    // An empty link means the name is not a link button, and the press is ignored.
    if (const std::string link = SettingsScreen::LinkOf(name, false); !link.empty()) engine::Application::OpenURL(link);
}

void CreditsScreen::UpdateLoop() {
    if (engine::Input::BackKeyPressed()) ExitScreen();
}

} // namespace game
