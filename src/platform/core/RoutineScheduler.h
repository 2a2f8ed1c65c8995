#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/ObjectId.h"
#include "platform/core/Routine.h"

namespace Engine {

struct Time;

// One started routine: the outermost frame, the innermost frame that is waiting, and what it
// waits for.
struct RoutineTask {
    enum class Wait { Seconds, NextFrame, EndOfFrame, Until, Operation };

    Routine top;
    Routine::HandleType leaf;
    // The id of the component that started the routine.
    ObjectId owner;
    Wait wait = Wait::NextFrame;
    double wakeTime = 0.0;
    std::int64_t wakeFrame = 0;
    std::function<bool()> condition;
    // Lives in the routine's own frame, which outlives the wait.
    PendingOperation* operation = nullptr;
    bool running = false;
    bool stopped = false;
    class RoutineScheduler* scheduler = nullptr;
};

// Resumes routines on the main thread at two points of the frame: after the per-frame steps (time,
// frame and condition waits) and at the end of the frame. No threads: a routine only ever runs
// from here or from its own start.
class RoutineScheduler {
public:
    // `world` is what outside operations (PendingOperation) are begun in; a scheduler without one
    // runs every other kind of wait.
    explicit RoutineScheduler(const Time& time, World* world = nullptr)
        : _time(&time), _world(world) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait, as a started routine does.
    void Start(ObjectId owner, Routine routine);
    void StopAll(ObjectId owner);
    void StopEverything();

    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();

    std::size_t ActiveCount() const;
    const Time& GetTime() const { return *_time; }
    World* GetWorld() const { return _world; }

private:
    void Run(RoutineTask& task);
    void ResumeWhere(bool endOfFrame);
    bool OutsideWaitIsOver(RoutineTask& task);
    void EndFailedWait(RoutineTask& task);
    void Compact();

    const Time* _time;
    World* _world;
    std::vector<std::unique_ptr<RoutineTask>> _tasks;
    bool _iterating = false;
};

}  // namespace Engine
