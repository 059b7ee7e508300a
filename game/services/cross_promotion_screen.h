// game/services/cross_promotion_screen.h — the screen offering the maker's other games: leave
// it, quit the game, or open the more-games page or the maker's web page.
#pragma once
#include "engine/core/single_instance.h"
#include "game/ui/screen_base.h"

namespace game {

class CrossPromotionScreen : public ScreenBase, public engine::SingleInstance<CrossPromotionScreen> {
public:
    void OnCreate() override;
    using ScreenBase::InitScreen;
    void InitScreen() override;
    void ButtonClick(engine::Button* _button) override;
};

} // namespace game
