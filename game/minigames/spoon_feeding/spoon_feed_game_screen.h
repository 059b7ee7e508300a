// game/minigames/spoon_feeding/spoon_feed_game_screen.h — the spoon game's overlay: the spoons
// left ("FEED : n") and the tutorial with its hand.
#pragma once
#include "engine/ui/graphic.h"
#include "game/minigames/minigame_screen.h"

namespace game {

class SpoonFeedGameScreen : public TutorialHandScreen {
public:
    engine::Text* feedsText = nullptr;  // scene data
    void SetFeeds(int left) {
        if (feedsText) feedsText->SetText("FEED : " + std::to_string(left));
    }
};

} // namespace game
