#pragma once

#include <functional>
#include <utility>

#include "platform/core/Coroutine.h"

namespace Engine {

struct RoutineTask;
class World;

// What a routine can wait for. Each is used as `co_await WaitForSeconds{0.2f};` inside a member
// that returns Routine.
struct WaitForSeconds {
    float seconds;
};
struct WaitForNextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// Something that finishes outside the routine, such as a web request:
// `co_await request.SendWebRequest();`. Begin is called once, when the routine starts to wait,
// with the world the routine runs in; the routine resumes in the first routine pass of a frame
// that finds it done. The operation lives in the routine's frame, so a routine that ends early
// takes the operation with it.
class PendingOperation {
public:
    virtual ~PendingOperation() = default;
    virtual void Begin(World& world) = 0;
    virtual bool IsDone() const = 0;
};

// A delayed routine: a C++20 coroutine that the component starting it owns. The scheduler keeps the
// outermost frame; a routine awaited from another runs inside the same task, so destroying the
// outer frame destroys the inner one too, and neither is resumed again.
//
// A routine that throws, at its start or after a wait, or whose wait's condition or outside
// operation throws, is logged as an error naming its component and object, and ends there: its
// frame goes, and a routine that awaits it goes on as if it had returned. Nothing leaves through
// the frame loop, so the frame and every other routine go on.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using HandleType = Coroutines::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineTask* task = nullptr;
        // The routine that awaits this one, resumed when this one ends.
        HandleType continuation;

        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        Coroutines::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct ResumeAwaiter {
                bool await_ready() noexcept { return false; }
                Coroutines::coroutine_handle<> await_suspend(HandleType finished) noexcept {
                    Coroutines::coroutine_handle<> next = finished.promise().continuation;
                    return next ? next : Coroutines::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return ResumeAwaiter{};
        }
        void return_void() {}
        // Logs the failure; the routine then ends through final_suspend as if it had returned.
        void unhandled_exception();

        struct WaitAwaiter;
        WaitAwaiter await_transform(WaitForSeconds wait);
        WaitAwaiter await_transform(WaitForNextFrame wait);
        WaitAwaiter await_transform(WaitForEndOfFrame wait);
        WaitAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(PendingOperation& operation);
        Routine&& await_transform(Routine&& inner) { return std::move(inner); }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsDone() const { return !_handle || _handle.done(); }
    void Reset();

    // Awaiting a routine runs it inside the awaiting one's task until it returns.
    bool await_ready() const noexcept { return IsDone(); }
    Coroutines::coroutine_handle<> await_suspend(HandleType outer) noexcept;
    void await_resume() const noexcept {}

private:
    friend class RoutineScheduler;
    explicit Routine(HandleType handle) : _handle(handle) {}

    HandleType _handle{};
};

struct Routine::promise_type::WaitAwaiter {
    enum class Kind { Seconds, NextFrame, EndOfFrame, Until, Operation };
    Kind kind;
    float seconds = 0.0f;
    std::function<bool()> condition;
    PendingOperation* operation = nullptr;

    bool await_ready() const noexcept { return false; }
    void await_suspend(HandleType waiting);
    void await_resume() const noexcept {}
};

}  // namespace Engine
