/*
 * Takes one need of the day from the first cry to the closed result, using the same screens a
 * player touches. The methods build on each other: CareForNextNeed calls PlayNextNeedToResult,
 * which calls WaitForNeed, TapBaby and MenuButtonFor, and a failed step ends the chain with null.
 * The waiting loops advance through Frame, so onFrame also sees the frames in which nothing is
 * tapped.
 */
#include "support/day_play.h"

#include "game/core/action_menu_object.h"
#include "game/day/day_manager.h"
#include "game/core/player_object.h"
#include "game/minigames/minigame_base.h"
#include "game/minigames/minigame_manager.h"

namespace support {

using game::MiniGameType;
using game::PlayerObject;

void DayPlay::Frame() {
    n_.RunFrames(1);
    if (onFrame) onFrame();
}

PlayerObject* DayPlay::Crying() const {
    game::DayManager* day = game::DayManager::Instance();
    if (!day) return nullptr;
    for (PlayerObject* a : day->allActors)
        if (a->isInAction) return a;
    return nullptr;
}

PlayerObject* DayPlay::WaitForNeed(double limit) {
    // At 60 frames a second, a limit of 5.0 allows at most 300 frames. A baby already crying costs
    // none.
    for (int f = 0; f < int(limit * 60) && !Crying(); ++f) Frame();
    return Crying();
}

void DayPlay::TapBaby(PlayerObject* baby) {
    n_.TapBaby(baby);
    if (onFrame) onFrame();
}

std::string DayPlay::MenuButtonFor(MiniGameType type) const {
    for (const char* which : {"CorrectAction", "WrongAction"}) {
        std::string path = kMenu + "/" + which;
        if (n_.Visible(path) && n_.Find(path)->GetComponent<game::ActionMenuObject>()->thisType == type) return path;
    }
    return {};
}

PlayerObject* DayPlay::PlayNextNeedToResult() {
    PlayerObject* baby = WaitForNeed(5.0);
    if (!baby) return nullptr;
    TapBaby(baby);
    const std::string right = MenuButtonFor(baby->actorIssueType);
    if (right.empty() || !n_.Tap(right)) return nullptr;
    game::MinigameBase* g = game::MinigameManager::Instance()->GameOf(baby->actorIssueType);
    if (!g || !g->isActive) return nullptr;
    // The timed games run out; the balloon game, which has no clock, is ended as its last pop would.
    if (baby->actorIssueType == MiniGameType::BalloonBlow) g->CalculateResult();
    // The bound is 6600 frames, so a game that never shows its result ends in null instead of
    // hanging the test.
    for (int f = 0; f < 110 * 60 && !n_.Visible(kResultClose); ++f) Frame();
    if (!n_.Visible(kResultClose)) return nullptr;
    for (int f = 0; f < 12; ++f) Frame();  // past the result screen's input gate
    return baby;
}

PlayerObject* DayPlay::CareForNextNeed() {
    PlayerObject* baby = PlayNextNeedToResult();
    if (!baby || !n_.Tap(kResultClose)) return nullptr;
    return baby;
}

} // namespace support
