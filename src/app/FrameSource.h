#pragma once

#include <ostream>

namespace Engine {
class World;
}

namespace Host {

// What kind of run the frames are for; each ends its own way (RunEnd).
enum class RunKind { Headless, Screenshot, Window };

// Where a run's frames come from and go to: the clock that steps them (a fixed step without a
// window, real time paced as the application asks in one), the window's events, and what is made
// of the frames drawn (shown in the window, or the last one written as a picture).
class FrameSource {
public:
    virtual ~FrameSource() = default;

    virtual RunKind Kind() const = 0;
    // Once the run's world exists, before the game is registered and its first scene loaded.
    virtual void Attach(Engine::World& world) = 0;
    // Before each frame. `personInput`: whether the person's own input reaches the world (not
    // while a recording plays); `lastFrame`: the frame about to run is the run's last. False once
    // the run was ended from outside (the window closed).
    virtual bool BeginFrame(Engine::World& /*world*/, bool /*personInput*/, bool /*lastFrame*/) {
        return true;
    }
    // What the frame about to run steps the world by, unless a recording says otherwise.
    virtual float FrameSeconds() = 0;
    // After each frame's step: shows the frame and waits for the next one's start.
    virtual void EndFrame(Engine::World& /*world*/) {}
    // After the last frame of a run that went well. Returns the exit code; an error is a line on
    // `errors`.
    virtual int Finish(Engine::World& /*world*/, std::ostream& /*errors*/) { return 0; }
};

}  // namespace Host
