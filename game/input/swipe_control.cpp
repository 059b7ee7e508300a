/*
 * Feeds the pointer and the fingers into the inherited swipe track in one fixed sequence: Begin on
 * the press, Drag while it lasts, Flick on release, then PushHistory. fingerStartArea and
 * mouseStartArea remember from press to release which contacts own a drag. A frame with a drag
 * only refreshes realtimeStamp and stops there; a frame without one passes the real time since
 * that stamp to Settle.
 */
#include "game/input/swipe_control.h"

#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>

namespace game {

using engine::Input;
using engine::TouchPhase;

void SwipeControl::Setup() {
    // A width of 100 gives 0.01, and a width of 0 gives 0 instead of a division by zero.
    // smoothValue must be read before currentValue is replaced, or the glide would have no
    // distance to cover.
    partFactor = itemWidth != 0.0f ? 1.0f / itemWidth : 0.0f;
    smoothValue = float(currentValue);
    currentValue = startValue;
}

void SwipeControl::OnStart() {
    // Without this the first Settle would receive the whole time since the clock's zero, not the
    // time since the start.
    realtimeStamp = float(engine::Time::RealTimeSinceStart());
    if (!skipAutoSetup) Setup();
}

void SwipeControl::OnUpdate() {
    if (!controlEnabled) return;
    touched = false;
    if (allowInput) {
        // The pointer: held, or released this frame.
        if (Input::PointerHeld() || Input::PointerReleased()) {
            pos = Input::PointerPosition();
            // Set only on the frame of the press, so a pointer that is already down when input is
            // switched on starts no drag.
            if (Input::PointerPressed()) mouseStartArea = 1;
            if (mouseStartArea == 1) {
                touched = true;
                if (Input::PointerPressed()) {
                    mStartPos = pos;
                    Begin(pos.x);
                }
                Drag(pos.x);
                if (Input::PointerReleased()) {
                    const glm::vec2 d = pos - mStartPos;
                    // A shorter move still ends the drag, but without a Flick.
                    if (d.x * d.x + d.y * d.y >= kMinFlickSquared) Flick();
                    mouseStartArea = 0;
                }
                PushHistory();
            }
        }
        // Fingers, each in turn.
        for (const engine::Touch& t : Input::Touches()) {
            // The runtime mirrors the primary pointer as finger 0; that touch is the pointer's
            // own drag, already handled above with its 5-pixel release test.
            if (t.fingerId == 0 && (Input::PointerHeld() || Input::PointerReleased()) && t.position == Input::PointerPosition()) continue;
            pos = t.position;
            const bool tracked = t.fingerId >= 0 && t.fingerId < int(fingerStartArea.size());
            // An id outside the array leaves this null, and every use below checks it, so such a
            // finger is ignored.
            int* area = tracked ? &fingerStartArea[size_t(t.fingerId)] : nullptr;
            if (t.phase == TouchPhase::Began && area) {
                *area = 1;
                engine::Log::Info("hit!");
            }
            if (area && *area == 1) {
                touched = true;
                if (t.phase == TouchPhase::Began) Begin(pos.x);
                Drag(pos.x);
                if (t.phase == TouchPhase::Ended) Flick();
                PushHistory();
            }
            // Cleared last, because the block above still needs the 1 to handle the final frame. A
            // cancelled touch ends here without a Flick.
            if (area && (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled)) *area = 0;
        }
        if (debug) ShowDebug();
        if (touched) {
            // Keeps the time spent dragging out of the next Settle, which measures from this
            // stamp.
            realtimeStamp = float(engine::Time::RealTimeSinceStart());
            return;
        }
    }
    const float now = float(engine::Time::RealTimeSinceStart());
    Settle(now - realtimeStamp);
    realtimeStamp = now;
}

void SwipeControl::ShowDebug() {
    if (!debugLabel) return;
    const bool down = Input::TouchCount() > 0;
    debugLabel->gameObject().SetActive(down);
    // GetTouch(0) below needs at least one touch.
    if (!down) return;
    const glm::vec2 first = Input::GetTouch(0).position;
    // Placed from the top left, as the position is read: 15 right of the finger, 60 below it.
    if (auto* rt = debugLabel->GetComponent<engine::RectTransform>()) {
        rt->sizeDelta = {200, 100};
        rt->pivot = {0, 1};
        rt->anchorMin = rt->anchorMax = {0, 1};
        const glm::vec2 at = engine::Canvas::ScreenToCanvas({first.x + 15.0f, -(float(engine::Screen::Height()) - first.y - 60.0f)});
        rt->anchoredPosition = at;
    }
    debugLabel->SetText(fmt::format("pos : ({:.1f}, {:.1f})", pos.x, pos.y));
}

} // namespace game
