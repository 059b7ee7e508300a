// game/input/balloon_clicks.h — what hears every click the touch script takes while balloons
// are up: the balloon-blowing game, a floor above input, which pops the balloon that was hit.
#pragma once
#include "engine/core/game_object.h"

namespace game {

class BalloonClicks {
public:
    // `clickedObj` is the object the click hit, or null when it hit nothing.
    virtual void OnBalloonClicked(engine::GameObject* clickedObj) = 0;

protected:
    BalloonClicks() = default;
    virtual ~BalloonClicks() = default;
};

} // namespace game
