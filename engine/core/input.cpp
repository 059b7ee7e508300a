#include "engine/core/input.h"

#include <algorithm>

namespace engine {

void Input::InjectPointerDown(glm::vec2 p) { queue_.push_back({Event::Kind::PointerDown, 0, TouchPhase::Began, p}); }
void Input::InjectPointerMove(glm::vec2 p) { queue_.push_back({Event::Kind::PointerMove, 0, TouchPhase::Moved, p}); }
void Input::InjectPointerUp(glm::vec2 p) { queue_.push_back({Event::Kind::PointerUp, 0, TouchPhase::Ended, p}); }
void Input::InjectTouch(int id, TouchPhase phase, glm::vec2 p) { queue_.push_back({Event::Kind::Touch, id, phase, p}); }
void Input::InjectBackKey() { queue_.push_back({Event::Kind::Back, 0, TouchPhase::Began, {}}); }

void Input::BeginFrame() {
    // Touches that ended last frame are gone; the rest are stationary until they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) { t.phase = TouchPhase::Stationary; t.deltaPosition = {}; }
    pressed_ = released_ = back_ = false;

    // The ends held back from last frame land now, before this frame's events.
    for (const Event& e : heldEnds_) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == e.fingerId; });
        if (it != touches_.end()) it->phase = e.phase;
    }
    heldEnds_.clear();

    auto upsert = [](int id, TouchPhase phase, glm::vec2 p) {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == id; });
        if (it == touches_.end()) {
            if (phase != TouchPhase::Began) return;
            touches_.push_back({id, phase, p, {}});
            return;
        }
        it->deltaPosition += p - it->position;
        it->position = p;
        // A touch that began this frame reports its beginning whatever followed it: one that also
        // ended (a quick tap, a touchpad click, a slow frame) reports its end next frame, so a
        // caller that acts on the beginning and one that acts on the end both see the tap.
        if (it->phase == TouchPhase::Began) {
            if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) heldEnds_.push_back({Event::Kind::Touch, id, phase, p});
            return;
        }
        it->phase = phase;
    };

    for (const Event& e : queue_) {
        switch (e.kind) {
        case Event::Kind::PointerDown:
            pointer_ = e.pos; held_ = true; pressed_ = true;
            upsert(0, TouchPhase::Began, e.pos);
            break;
        case Event::Kind::PointerMove:
            pointer_ = e.pos;
            if (held_) upsert(0, TouchPhase::Moved, e.pos);
            break;
        case Event::Kind::PointerUp:
            pointer_ = e.pos; held_ = false; released_ = true;
            upsert(0, TouchPhase::Ended, e.pos);
            break;
        case Event::Kind::Touch:
            upsert(e.fingerId, e.phase, e.pos);
            if (e.fingerId == 0) {
                pointer_ = e.pos;
                if (e.phase == TouchPhase::Began) { held_ = true; pressed_ = true; }
                if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) { held_ = false; released_ = true; }
            }
            break;
        case Event::Kind::Back:
            back_ = true;
            break;
        }
    }
    queue_.clear();
}

void Input::Reset() {
    queue_.clear();
    heldEnds_.clear();
    touches_.clear();
    pointer_ = {0.0f, 0.0f};
    held_ = pressed_ = released_ = back_ = false;
}

} // namespace engine
