// tests/game/minigames/play_fixture.h — plays a care game in the real nursery with a finger:
// presses, drags and releases at the screen points where things are drawn, a frame at a time.
#pragma once
#include "harness/nursery.h"

#include "engine/core/input.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "game/core/event_broker.h"
#include "game/input/touch_script.h"
#include "game/minigames/minigame_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace minigame_test {

inline const std::string kResultPanel = std::string(support::kMainCanvas) + "/MiniGameResultScreen/Base/Panel";

class Play : public testing::Test {
protected:
    // Through the day's board: the day has begun and nothing covers the nursery.
    void SetUp() override {
        ASSERT_TRUE(n.BeginDay());
    }
    template <class G>
    G* Start(game::MiniGameType type) {
        return dynamic_cast<G*>(n.StartMiniGame(type));
    }
    static glm::vec2 ScreenOf(const glm::vec3& world) {
        return glm::vec2(engine::Camera::Main()->WorldToScreenPoint(world));
    }
    // A press on what is drawn at `world`, checked to land on `object` as the touch component sees it.
    void PressOn(engine::GameObject& object, const glm::vec3& world) {
        engine::Input::InjectPointerDown(ScreenOf(world));
        n.RunFrames(1);
        EXPECT_EQ(game::TouchScript::TouchingObject.get(), &object) << "the press missed " << object.Name();
    }
    void MoveTo(glm::vec2 screen, int frames = 1) {
        engine::Input::InjectPointerMove(screen);
        n.RunFrames(frames);
    }
    void Release(glm::vec2 screen) {
        engine::Input::InjectPointerUp(screen);
        n.RunFrames(1);
    }
    bool ResultShown() const { return n.Visible(kResultPanel); }
    std::string Verdict() const { return n.Label(kResultPanel + "/Score"); }
    std::string Detail() const { return n.Label(kResultPanel + "/Detail"); }

    support::Nursery n;
};

} // namespace minigame_test
