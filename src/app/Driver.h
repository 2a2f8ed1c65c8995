#pragma once

#include <optional>
#include <string>

namespace Engine {
class World;
}

namespace Host {

// How a run that ends with its driver ends: the exit code, and for an error the line that says
// why (without the "boxing: " every line of the host starts with).
struct Ending {
    int exitCode = 0;
    std::string line;
};

// Who is at the controls of a run: a person at the window, the scripted player, a recording, the
// gallery's scripted visitor. The run loop asks it for the frame's input and whether its part is
// over; what the run does then is the run's choice (RunEnd).
class Driver {
public:
    virtual ~Driver() = default;

    // Right before the frame's step: feeds the frame's input.
    virtual void BeforeFrame(Engine::World& /*world*/) {}
    // Right after the frame's step.
    virtual void AfterFrame(Engine::World& /*world*/) {}
    // Whether the person's own input (the window's events) reaches the world this frame.
    virtual bool PersonAtTheControls() const { return false; }
    // Once its part is over (the fights it was asked for, the whole recording) or it has lost its
    // way: what the run says if it ends here. Nothing while it goes on.
    virtual std::optional<Ending> Over(Engine::World& /*world*/) const { return std::nullopt; }
    // Its part ends with the frame about to be stepped, as a recording's last frame.
    virtual bool LastFrameNext() const { return false; }
};

}  // namespace Host
