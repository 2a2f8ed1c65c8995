#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/RoutineFailure.h"
#include "platform/core/Time.h"

namespace Engine {
namespace {
// Frame durations are floats summed into a double; without a little slack a wait of 0.2 s at
// 1/60 s per frame could slip to the 13th frame on rounding alone.
constexpr double WakeSlack = 1e-5;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

void RoutineScheduler::Start(ObjectId owner, Routine routine) {
    if (routine.IsDone()) {
        return;
    }
    auto task = std::make_unique<RoutineTask>();
    task->owner = owner;
    task->scheduler = this;
    task->top = std::move(routine);
    task->top._handle.promise().task = task.get();
    task->leaf = task->top._handle;
    RoutineTask& started = *task;
    _tasks.push_back(std::move(task));
    Run(started);
    if (!_iterating) {
        Compact();
    }
}

void RoutineScheduler::Run(RoutineTask& task) {
    task.running = true;
    struct ClearRunning {
        RoutineTask& task;
        ~ClearRunning() { task.running = false; }
    } clear{task};
    task.leaf.resume();
}

void RoutineScheduler::StopAll(ObjectId owner) {
    for (auto& task : _tasks) {
        if (task->owner == owner) {
            task->stopped = true;
            // A routine that stops its own owner is still on the stack: its frame goes once it
            // has suspended or returned, in Compact.
            if (!task->running) {
                task->top.Reset();
            }
        }
    }
    if (!_iterating) {
        Compact();
    }
}

void RoutineScheduler::StopEverything() {
    for (auto& task : _tasks) {
        task->stopped = true;
        if (!task->running) {
            task->top.Reset();
        }
    }
    if (!_iterating) {
        Compact();
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    ResumeWhere(false);
}
void RoutineScheduler::ResumeEndOfFrameWaits() {
    ResumeWhere(true);
}

void RoutineScheduler::ResumeWhere(bool endOfFrame) {
    const bool outer = !_iterating;
    _iterating = true;
    // Routines started while resuming have already run to their first wait; they are looked at
    // from the next pass on.
    const std::size_t count = _tasks.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineTask& task = *_tasks[i];
        if (task.stopped || task.running || task.top.IsDone()) {
            continue;
        }
        bool ready = false;
        switch (task.wait) {
            case RoutineTask::Wait::Seconds:
                ready = !endOfFrame && _time->time + WakeSlack >= task.wakeTime;
                break;
            case RoutineTask::Wait::NextFrame:
                ready = !endOfFrame && _time->frameCount >= task.wakeFrame;
                break;
            case RoutineTask::Wait::EndOfFrame:
                ready = endOfFrame && _time->frameCount >= task.wakeFrame;
                break;
            case RoutineTask::Wait::Until:
            case RoutineTask::Wait::Operation:
                ready = !endOfFrame && OutsideWaitIsOver(task);
                break;
        }
        if (ready) {
            Run(task);
        }
    }
    if (outer) {
        _iterating = false;
        Compact();
    }
}

// A condition or an outside operation is the routine's own code run from here, so what it throws
// ends the routine, as an exception in the routine's body does, and reads as not over.
bool RoutineScheduler::OutsideWaitIsOver(RoutineTask& task) {
    try {
        return task.wait == RoutineTask::Wait::Until ? task.condition && task.condition()
                                                     : task.operation->IsDone();
    } catch (...) {
        LogRoutineFailure(task.owner);
    }
    // Out of the handler, so that the routine that goes on does not run inside it.
    EndFailedWait(task);
    return false;
}

// The waiting routine failed outside its frame, in what it waits for: it ends as one that threw
// in its body does. The routine that awaits it goes on at once, and that one's Routine takes the
// failed frame with it; a routine that nothing awaits is stopped.
void RoutineScheduler::EndFailedWait(RoutineTask& task) {
    task.condition = {};
    task.operation = nullptr;
    const Routine::HandleType awaiting = task.leaf.promise().continuation;
    if (!awaiting) {
        task.stopped = true;
        task.top.Reset();
        return;
    }
    task.leaf = awaiting;
    Run(task);
}

void RoutineScheduler::Compact() {
    std::erase_if(_tasks, [](const std::unique_ptr<RoutineTask>& task) {
        return !task->running && (task->stopped || task->top.IsDone());
    });
}

std::size_t RoutineScheduler::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(_tasks.begin(), _tasks.end(), [](const auto& t) {
        return !t->stopped && !t->top.IsDone();
    }));
}

}  // namespace Engine
