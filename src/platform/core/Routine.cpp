/*
 * Connects routine coroutines to the scheduler's bookkeeping. A co_await on a wait passes through
 * await_transform into a WaitAwaiter, whose await_suspend writes the waiting frame and its wake
 * condition into the shared RoutineTask, which the scheduler reads to decide when to resume.
 * Awaiting another Routine hands the same task inward, so a nested wait parks the whole chain.
 */
#include "platform/core/Routine.h"

#include <stdexcept>

#include "platform/core/RoutineFailure.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    LogRoutineFailure(task->owner);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

void Routine::Reset() {
    if (_handle) {
        _handle.destroy();
        _handle = {};
    }
}

Coroutines::coroutine_handle<> Routine::await_suspend(HandleType outer) noexcept {
    promise_type& inner = _handle.promise();
    // The inner routine needs the task before its body runs: its own waits and its failure log
    // read it. Returning its handle starts it at once; final_suspend later resumes the outer one
    // through continuation.
    inner.task = outer.promise().task;
    inner.continuation = outer;
    return _handle;
}

using WaitAwaiter = Routine::promise_type::WaitAwaiter;

WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    return {WaitAwaiter::Kind::Seconds, wait.seconds, {}};
}
WaitAwaiter Routine::promise_type::await_transform(WaitForNextFrame) {
    return {WaitAwaiter::Kind::NextFrame, 0.0f, {}};
}
WaitAwaiter Routine::promise_type::await_transform(WaitForEndOfFrame) {
    return {WaitAwaiter::Kind::EndOfFrame, 0.0f, {}};
}
WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    return {WaitAwaiter::Kind::Until, 0.0f, std::move(wait.condition)};
}
WaitAwaiter Routine::promise_type::await_transform(PendingOperation& operation) {
    return {WaitAwaiter::Kind::Operation, 0.0f, {}, &operation};
}

void WaitAwaiter::await_suspend(HandleType waiting) {
    RoutineTask& waitingTask = *waiting.promise().task;
    const Time& time = waitingTask.scheduler->GetTime();
    // The scheduler resumes this frame, which may lie several awaits below the task's top.
    waitingTask.leaf = waiting;
    switch (kind) {
        case Kind::Seconds:
            waitingTask.wait = RoutineTask::Wait::Seconds;
            waitingTask.wakeTime = time.time + static_cast<double>(seconds);
            break;
        case Kind::NextFrame:
            waitingTask.wait = RoutineTask::Wait::NextFrame;
            // A wait begun in frame 10 wakes at 11, so a frame pass still to come in frame 10
            // leaves it alone.
            waitingTask.wakeFrame = time.frameCount + 1;
            break;
        case Kind::EndOfFrame:
            waitingTask.wait = RoutineTask::Wait::EndOfFrame;
            waitingTask.wakeFrame = time.frameCount;
            break;
        case Kind::Until:
            waitingTask.wait = RoutineTask::Wait::Until;
            waitingTask.condition = std::move(condition);
            break;
        case Kind::Operation: {
            World* world = waitingTask.scheduler->GetWorld();
            if (world == nullptr) {
                // Thrown out of await_suspend, this surfaces at the routine's own co_await, and
                // ends the routine unless its body catches it.
                throw std::logic_error(
                    "a routine waits for an outside operation, but its scheduler has no world");
            }
            waitingTask.wait = RoutineTask::Wait::Operation;
            waitingTask.operation = operation;
            operation->Begin(*world);
            break;
        }
    }
}

}  // namespace Engine
