// game/ui/cross_promotion_screen.h — the screen offering the maker's other games: leave
// it, quit the game, or open the more-games page or the maker's web page. The back key opens it
// as the game's exit prompt when nothing else was open as the frame began (not loading, no
// pop-up, no tutorial, no promotion panel), and closes it again. "Install" shows only when a
// promotion has been loaded.
#pragma once
#include "engine/core/single_instance.h"
#include "game/ui/screen_base.h"

namespace game {

class CrossPromotionScreen : public ScreenBase, public engine::SingleInstance<CrossPromotionScreen> {
public:
    engine::GameObject* installGo = nullptr;  // scene data: shown only while a promotion is loaded

    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ExitScreen() override;
    void UpdateLoop() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void ButtonClick(engine::Button* _button) override;

private:
    // Whether the back key belongs to this screen: judged at the end of the last frame, so a
    // pop-up that closes on this frame's back key does not hand it on.
    bool backIsOurs_ = false;
};

} // namespace game
