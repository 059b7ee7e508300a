// game/minigames/minigame_result_screen.h — the result screen all care games share: "DAY n",
// the verdict word, the game's detail line and one marker per baby of the day, whose tick shows
// that baby's need met (tick k shown when k < the count of met needs). Its close button ends the
// game it shows.
#pragma once
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"
#include "game/ui/screen_base.h"

#include "engine/render/color.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class MinigameBase;

class MiniGameResultScreen : public ScreenBase, public engine::SingleInstance<MiniGameResultScreen> {
public:
    engine::Text* dayText = nullptr;                 // scene data
    engine::Text* scoreText = nullptr;               // scene data: the verdict word
    engine::Text* defText = nullptr;                 // scene data: the detail line
    engine::GameObject* wrongCareGo = nullptr;       // scene data: "Wrong care!", after a game the baby did not need
    std::vector<engine::RectTransform*> statusBase;  // scene data: markers; first child = tick
    MinigameBase* thisMinigame = nullptr;
    // scene data: the verdict word's colour for "Poor", "Average" and "Perfect"
    std::array<engine::Color, 3> verdictColors{};

    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void SetupResultScreen(MinigameBase* _thisGame, const std::string& score, const std::string& def);
    // Bound to the close button. Does nothing while no game's result is shown.
    void CloseResultScreen();
    void ButtonClick(engine::Button* _button) override;

    // Babies whose need is met, counting the one just played when the right game was chosen.
    static int MetNeeds(int babies, int waiting, bool rightGame) { return babies - waiting + (rightGame ? 1 : 0); }
};

} // namespace game
