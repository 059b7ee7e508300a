// game/input/swipe_control.h — a horizontal item selector driven by dragging: it keeps a smoothed
// fractional position over items 0 to maxValue (the shared swipe rules, engine/ui/swipe_track.h)
// and snaps to a whole item when the finger is lifted, following a flick. The primary pointer
// and up to five fingers (ids 0 to 4) drag it; only a press this component saw drags it. The
// runtime mirrors the pointer as finger 0: that touch is left to the pointer's part, so the
// pointer's 5-pixel release test holds for the primary finger too. Between
// drags the position settles on the selected item over the real time that passed.
// Scene data: itemWidth (screen pixels per item), startValue, maxValue; debugLabel (optional)
// shows the finger's position while `debug` is set.
#pragma once
#include "engine/core/component.h"
#include "engine/ui/swipe_track.h"

#include <glm/glm.hpp>

#include <array>

namespace engine { class Text; }

namespace game {

class SwipeControl : public engine::Component, public engine::SwipeTrack {
public:
    bool controlEnabled = true;
    bool skipAutoSetup = false;
    bool allowInput = true;
    float itemWidth = 100.0f;  // scene data
    int startValue = 0;        // scene data
    bool touched = false;
    std::array<int, 5> fingerStartArea{};  // 1 while that finger id drags
    int mouseStartArea = 0;                // 1 while the pointer drags
    float lastSmoothValue = 0.0f;          // kept for the scene; nothing reads it
    float realtimeStamp = 0.0f;
    glm::vec2 mStartPos{0.0f}, pos{0.0f};
    bool debug = false;
    engine::Text* debugLabel = nullptr;    // scene data: a 200 x 100 label on a canvas

    // partFactor = 1 / itemWidth; the display glides from the item it shows to startValue.
    void Setup();
    void OnStart() override;
    void OnUpdate() override;

private:
    void ShowDebug();
};

} // namespace game
