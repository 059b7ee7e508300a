/*
 * Keeps the credit balance, the upgrade levels and the pay of the current day moving through the
 * day cycle. InitManager takes the balance and levels from the saved data, so that data must be
 * loaded first, then either reopens an unpaid day's level-up screen or offers a new day through
 * OnDayCountUp. OnDayComplete sums the actors' pay into m_levelUpCredit and stores it as pending.
 * OnLevelUpClose turns that sum into credits and, after a delay, raises the day-count event, which
 * brings control back to OnDayCountUp.
 */
#include "game/day/game_play_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/player_prefs.h"
#include "game/core/caretaker_char.h"
#include "game/core/event_broker.h"
#include "game/core/global_class.h"
#include "game/core/number_handler.h"
#include "game/core/player_object.h"
#include "game/day/day_manager.h"
#include "game/economy/level_up_screen.h"
#include "game/economy/upgrade_cost.h"
#include "game/input/camera_manager.h"
#include "game/persistence/local_data_manager.h"
#include "game/services/leader_board_manager.h"
#include "game/ui/top_banner_ui.h"
#include "game/world/audio_manager.h"
#include "game/world/tap_feedback.h"

#include <algorithm>
#include <cmath>

namespace game {

// The same object registers under both types, so code that knows only CreditLedger reaches this
// balance. OnDayCountUp is attached as a listener here, which is how the event raised by
// HeartLerpComplete starts the next day.
void GamePlayManager::OnCreate() {
    engine::SingleInstance<GamePlayManager>::Register(this);
    engine::SingleInstance<CreditLedger>::Register(this);
    thisUpgrades = GetComponent<UpgradeCost>();
    EventBroker::Act_DayCountUp.Add(this, &GamePlayManager::OnDayCountUp);
}

void GamePlayManager::InitManager() {
    GlobalClass::enableColor = {1, 1, 1, 1};
    GlobalClass::disableColor = {1, 1, 1, 0.5f};
    if (ScoreManager* score = ScoreManager::Instance()) score->ResetScoreObj();
    playCount += 1;
    PlayerData& data = LocalDataManager::GetPlayerData();
    // The clamped levels are written back into the loaded data before being copied to the ledger,
    // so a reader that falls back to the saved levels, as the offline offer does, gets the same
    // values.
    if (thisUpgrades) {
        data.upgradeIdleVal = ClampUpgradeLevel(data.upgradeIdleVal, thisUpgrades->maxUpgrade1, "idle");
        data.upgradeQuestVal = ClampUpgradeLevel(data.upgradeQuestVal, thisUpgrades->maxUpgrade2, "quest");
    }
    currIdleUpgrade = data.upgradeIdleVal;
    currQuestUpgrade = data.upgradeQuestVal;
    if (thisUpgrades) thisUpgrades->SetAllNextData();

    engine::Credit saved = 0;
    if (auto parsed = engine::ParseCredit(data.playerCredit)) {
        saved = *parsed;
    } else {
        engine::Log::Warning("credits: saved balance \"" + engine::Log::Quote(data.playerCredit) + "\" is not a decimal integer; starting from 0");
    }
    // SetCredit adds to the balance and does not replace it, so loading the saved amount this way
    // is right only once per object; a second InitManager would add the saved balance again.
    SetCredit(saved, false);
    // A day finished but not paid (the game quit on its level-up screen) is paid before the next.
    if (const auto pending = LocalDataManager::Instance() ? LocalDataManager::Instance()->PendingDay() : std::nullopt)
        ReopenPendingDay(*pending);
    else
        OnDayCountUp();
    // Adding zero leaves the balance alone but still refreshes the banner text and saves the
    // balance.
    SetCredit(0, false);
    CheckUpgradeNotif(true);
}

// The upper bound is raised to at least 1 because std::clamp is undefined when the low bound
// exceeds the high one. With maxLevel 6, level 0 becomes 1 and level 9 becomes 6; with maxLevel 0
// every level becomes 1.
int GamePlayManager::ClampUpgradeLevel(int level, int maxLevel, const char* track) {
    const int clamped = std::clamp(level, 1, std::max(maxLevel, 1));
    if (clamped != level)
        engine::Log::Warning(std::string("upgrades: saved ") + track + " level " + std::to_string(level) + " is outside 1.." +
                             std::to_string(std::max(maxLevel, 1)) + "; using " + std::to_string(clamped));
    return clamped;
}

// The amount is signed: a negative one is a spend and also forces the upgrade check. There is no
// floor at zero here, so whether a spend is affordable has to be settled before the call. The sum
// changes first, so the banner and the store both receive the new balance.
void GamePlayManager::SetCredit(const engine::Credit& _addCredit, bool /*shouldBoostXP*/) {
    m_playerCredit += _addCredit;
    CheckUpgradeNotif(_addCredit < 0);
    if (topBanner) topBanner->SetCurrCredit(NumberHandler::GetString(m_playerCredit));
    if (LocalDataManager* data = LocalDataManager::Instance()) data->SaveCredits(m_playerCredit);
}

void GamePlayManager::CheckUpgradeNotif(bool isForced) {
    if (!thisUpgrades) return;
    const int idle = thisUpgrades->OnCheckForUpdateUpgrade1(isForced);
    const int quest = thisUpgrades->OnCheckForUpdateUpgrade2(isForced);
    SetUpgradeNotif(idle, quest);
}

void GamePlayManager::SetUpgradeNotif(int upgrade1, int upgrade2) {
    // The badge on the day screen's "Upgrades" tells the player an upgrade is within reach.
    if (upgradeBadge) upgradeBadge->SetActive(upgrade1 == 1 || upgrade2 == 1);
}

// The two factors come from ranges that do not meet, so the lower limit stays below the upper one
// for any d above -5. For d = 1, a = 8 and b = 11 the limits are 6 x 8 = 48 and 6 x 11 = 66.
void GamePlayManager::RollPay(BabyDef& baby, int d) {
    const int a = engine::Random::Range(7, 10);
    const int b = engine::Random::Range(10, 13);
    baby.creditLimit.x = float((d + 5) * a);
    baby.creditLimit.y = float((d + 5) * b);
}

void GamePlayManager::OnDayCountUp() {
    const int d = LocalDataManager::DayCount();
    for (BabyDef* baby : babyDefArray)
        if (baby) RollPay(*baby, d);
    // Every order equally likely: sort by fresh random 128-bit keys.
    std::vector<std::pair<engine::Guid, BabyDef*>> keyed;
    // Each key is drawn once, before sorting. Drawing random values inside the comparison would
    // give inconsistent answers for the same pair, which std::stable_sort does not allow. Null
    // entries get no pay above but keep a place in the shuffle, so the array's size does not
    // change.
    keyed.reserve(babyDefArray.size());
    for (BabyDef* baby : babyDefArray) keyed.emplace_back(engine::Random::NewGuid(), baby);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (size_t i = 0; i < keyed.size(); ++i) babyDefArray[i] = keyed[i].second;
    EventBroker::CallAct_StartClassifieds(LocalDataManager::DayCount());
}

void GamePlayManager::OnDayComplete() {
    m_levelUpCredit = 0;
    int c = 0;
    DayManager* day = DayManager::Instance();
    const std::vector<PlayerObject*> none;
    const auto& actors = day ? day->allActors : none;
    for (PlayerObject* actor : actors) {
        if (!actor) continue;
        if (actor->isCorrectPlay) c += 1;
        m_levelUpCredit += actor->finalCredit;
    }
    // The day count and the day's pay reach the store in one flush.
    if (LocalDataManager* data = LocalDataManager::Instance())
        data->OnLevelUp(PendingDayPay{m_levelUpCredit, int(actors.size()), day ? day->miniGameCount : 0});
    const int d = LocalDataManager::DayCount();
    LevelUpScreen* screen = LevelUpScreen::Instance();
    if (screen) screen->InitScreen();
    engine::Log::Warning("Change logic here");
    // One miss is forgiven: with four actors, three correct plays are enough. The cast to int
    // matters for a day without actors, where 0 >= -1 holds; subtracting 1 from an unsigned size
    // of 0 would wrap to a huge number.
    if (day && day->caretaker) day->caretaker->SetHappySad(c >= int(actors.size()) - 1);
    if (screen)
        screen->SetUpLevelUpScreen(NumberHandler::GetString(m_levelUpCredit), std::to_string(d + 1),
                                   day ? day->miniGameCount : 0);
}

void GamePlayManager::ReopenPendingDay(const PendingDayPay& pending) {
    engine::Log::Info("credits: the pay of the last day was not taken yet; its level-up screen opens again");
    // OnLevelUpClose pays from this member, so the stored total has to be put back before the
    // screen can be closed.
    m_levelUpCredit = pending.total;
    if (LevelUpScreen* screen = LevelUpScreen::Instance()) {
        screen->InitScreen();
        screen->SetUpLevelUpScreen(NumberHandler::GetString(m_levelUpCredit), std::to_string(LocalDataManager::DayCount() + 1),
                                   pending.activities, pending.babies);
    }
}

void GamePlayManager::OnLevelUpClose(bool isAds) {
    // Tripling works on a copy, so m_levelUpCredit still holds the plain total of the day
    // afterwards.
    engine::Credit payout = m_levelUpCredit;
    if (isAds) payout *= 3;
    else OnButtonClick();
    // The pending pay goes in the flush of the credits it becomes: paid once, whenever a kill comes.
    if (LocalDataManager* data = LocalDataManager::Instance()) data->ClearPendingDay();
    SetCredit(payout, false);
    // The day's pay is the score of the player's best days.
    if (LeaderBoardManager* boards = LeaderBoardManager::GetInstance())
        boards->UploadScore(payout.fits_slong_p() ? int64_t(payout.get_si()) : INT64_MAX, LeaderBoardManager::kBestDaysBoard);
    if (CameraManager* cam = CameraManager::Instance()) StartRoutine(cam->ShowHeartLerp());
    if (LevelUpScreen* screen = LevelUpScreen::Instance()) screen->ExitScreen();
    CallLater("HeartLerpComplete", kHeartLerpDelay, [this] { HeartLerpComplete(); });
}

void GamePlayManager::HeartLerpComplete() { EventBroker::CallAct_DayCountUp(); }

void GamePlayManager::OnButtonClick() { TapFeedback::ButtonClick(); }

void GamePlayManager::OnBoostTap() { TapFeedback::BoostTap(); }

float GamePlayManager::ClampAngle(float a) {
    // Rounding the quotient up leaves a value above -360 and at most 0, and a negative one is then
    // moved up a full turn. 370 gives 370 - 720 = -350, then 10; -30 gives 330; 360 gives 0.
    float r = a - float(int(std::ceil(a / 360.0f))) * 360.0f;
    if (r < 0) r += 360.0f;
    return r;
}

void GamePlayManager::ResetGame() {
    // The backup has to come before DeleteAll, while there are still saved values to keep, and the
    // deletion is saved before the reload so that the new scene starts from the emptied store.
    engine::PlayerPrefs::Backup("reset");
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    gameObject().scene().RequestReload();
}

engine::Routine GamePlayManager::CharacDisplayRoutine() {
    co_await engine::Seconds{1.0f};
    // The heart animation is started alongside and not awaited, so this routine ends one second
    // later however long the animation takes.
    if (CameraManager* cam = CameraManager::Instance()) StartRoutine(cam->ShowHeartLerp());
    co_await engine::Seconds{1.0f};
}

} // namespace game
