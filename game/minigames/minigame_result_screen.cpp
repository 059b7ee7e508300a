/*
 * Fills and closes the shared result screen. SetupResultScreen shows the screen, remembers the
 * game and derives the markers, verdict colour and wrong-care note from the day's current state,
 * so it must run while the played baby is still the current one. Closing hands control back to
 * that game through OnCloseResult.
 */
#include "game/minigames/minigame_result_screen.h"

#include "game/economy/level_up_screen.h"
#include "game/minigames/day_links.h"
#include "game/minigames/minigame_base.h"
#include "game/persistence/local_data_manager.h"

namespace game {

void MiniGameResultScreen::OnCreate() {
    Register(this);
    ScreenBase::OnCreate();
}

void MiniGameResultScreen::InitScreen() {
    ScreenBase::InitScreen();
    OnScreenLoadComplete();
}

void MiniGameResultScreen::SetupResultScreen(MinigameBase* _thisGame, const std::string& score, const std::string& def) {
    InitScreen();
    thisMinigame = _thisGame;
    // The stored count starts one below the day shown: a count of 0 reads "DAY 1", as does a scene
    // without saved data.
    const int day = LocalDataManager::Instance() ? LocalDataManager::DayCount() + 1 : 1;
    if (dayText) dayText->SetText("DAY " + std::to_string(day));
    // All markers go off first, so a day with fewer babies leaves none over from an earlier
    // result.
    for (auto* marker : statusBase) marker->gameObject().SetActive(false);
    const int n = day_links::BabiesToday();
    // With 3 babies, 2 still waiting and the right game played, met is 3 - 2 + 1 = 2, so markers 0
    // and 1 get their tick.
    const int met = MetNeeds(n, day_links::BabiesWaiting(), _thisGame && day_links::BabyNeed() == _thisGame->thisType);
    for (int k = 0; k < n && k < int(statusBase.size()); ++k) {
        engine::RectTransform* marker = statusBase[size_t(k)];
        marker->gameObject().SetActive(true);
        marker->anchoredPosition = LevelUpScreen::MarkerPosition(k, n);
        if (marker->transform().ChildCount() > 0) marker->transform().GetChild(0)->gameObject().SetActive(k < met);
    }
    if (scoreText) {
        scoreText->SetText(score);
        // The word is matched back to its verdict to pick the colour; any other text keeps the
        // colour it had.
        for (Verdict v : {Verdict::Poor, Verdict::Average, Verdict::Perfect})
            if (score == VerdictWord(v)) scoreText->color = verdictColors[size_t(v)];
    }
    if (defText) defText->SetText(def);
    // A well-played wrong game still leaves the baby crying: say so before the menu comes back.
    const MiniGameType need = day_links::BabyNeed();
    if (wrongCareGo) wrongCareGo->SetActive(_thisGame && need != MiniGameType::Empty && need != _thisGame->thisType);
}

void MiniGameResultScreen::CloseResultScreen() {
    MinigameBase* game = thisMinigame;
    if (!game) return;
    // Cleared first: a second close (two fingers on the button) must not end the game twice.
    thisMinigame = nullptr;
    ExitScreen();
    game->OnCloseResult();
}

void MiniGameResultScreen::ButtonClick(engine::Button* _button) {
    ScreenBase::ButtonClick(_button);
    if (isUpdateInput && _button->Name() == "Close") CloseResultScreen();
}

} // namespace game
