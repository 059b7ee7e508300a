// game/ui/credits_screen.h — the credits: what the game is made with and who made it, the
// player's best days from the games service, the maker's link buttons and "Back".
#pragma once
#include "engine/core/single_instance.h"
#include "engine/ui/graphic.h"
#include "game/ui/screen_base.h"

#include <string>

namespace game {

class CreditsScreen : public ScreenBase, public engine::SingleInstance<CreditsScreen> {
public:
    engine::Text* bestDaysText = nullptr;  // scene data; filled each time the screen opens

    static CreditsScreen* instance() { return Instance(); }

    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void UpdateLoop() override;
    void ButtonClick(engine::Button* _button) override;

    // The day pays kept on the best-days leaderboard, best first, in the short credit form.
    static std::string BestDaysLine();
};

} // namespace game
