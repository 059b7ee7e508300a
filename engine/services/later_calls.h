// engine/services/later_calls.h — what the local service layers use to answer "on a later frame",
// as a real SDK does. Deliver runs once a frame (from the services' Pump, a frame system); a call
// queued in one frame, before or after that frame's Deliver, runs at a Deliver of a later frame,
// never in the frame that asked. Main thread only.
#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace engine {

class LaterCalls {
public:
    void Queue(std::function<void()> call) { queued_.push_back(std::move(call)); }
    void Deliver() {
        std::vector<std::function<void()>> now;
        now.swap(ready_);
        ready_.swap(queued_);
        for (auto& call : now) call();
    }
    void Clear() {
        queued_.clear();
        ready_.clear();
    }
    bool Empty() const { return queued_.empty() && ready_.empty(); }

private:
    std::vector<std::function<void()>> queued_;  // asked this frame
    std::vector<std::function<void()>> ready_;   // asked in an earlier frame: due at the next Deliver
};

} // namespace engine
