#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/Input.h"

namespace Engine::Sdl {

// Keeps the fingers on the screen between events, so that every frame reports each of them once
// with its phase, as a phone does: Began in the frame it went down, Moved or Stationary while it
// stays, Ended in the frame after it lifted (a tap within one frame still begins before it ends).
// The device's finger ids are large and arbitrary; the game gets small ones, the lowest free
// number from 0, for as long as the finger stays down.
class TouchTracker {
public:
    void Down(std::int64_t deviceFinger, Vector2 position);
    void Move(std::int64_t deviceFinger, Vector2 position);
    void Up(std::int64_t deviceFinger, Vector2 position);
    // When the window loses the fingers (focus gone): each ends as canceled.
    void CancelAll();

    // Adds this frame's touches to the input, then moves every finger on to its next phase.
    void Feed(Input& input);
    std::size_t FingersDown() const { return _fingers.size(); }

private:
    struct Finger {
        std::int64_t deviceFinger;
        int fingerId;
        Vector2 position;
        TouchPhase phase;
        // Lifted in the same frame it went down: it ends in the frame after its Began.
        bool liftedEarly = false;
        bool canceled = false;
    };
    Finger* Find(std::int64_t deviceFinger);
    int FreeId() const;

    std::vector<Finger> _fingers;
};

}  // namespace Engine::Sdl
