/*
 * Runs the work as kThreaded selects, joining any thread on destruction.
 */
#include "engine/core/start_up_task.h"

namespace engine {

StartUpTask::StartUpTask(std::function<void()> work) {
    if constexpr (kThreaded) thread_ = std::thread(std::move(work));
    else work();
}

StartUpTask::~StartUpTask() {
    // Inline work leaves thread_ empty, and join would throw.
    if (thread_.joinable()) thread_.join();
}

} // namespace engine
