/*
 * Turns finger events into one touch per finger and frame. Down, Move, Up and CancelAll only
 * change the stored fingers; Feed then reports them, drops those that are over and sets the next
 * phase, so it belongs after the frame's events.
 */
#include "platform/backends/sdl/TouchTracker.h"

#include <algorithm>

namespace Engine::Sdl {

// Skips touches that are over but still wait for Feed, so that a new touch with the same device id
// is not mixed up with the old one.
TouchTracker::Finger* TouchTracker::Find(std::int64_t deviceFinger) {
    for (Finger& finger : _fingers) {
        if (finger.deviceFinger == deviceFinger && finger.phase != TouchPhase::Ended &&
            finger.phase != TouchPhase::Canceled) {
            return &finger;
        }
    }
    return nullptr;
}

// Finished touches keep their number until Feed removes them, so no two in one frame share it.
// With 0 and 2 taken, the next is 1.
int TouchTracker::FreeId() const {
    for (int id = 0;; ++id) {
        const bool taken =
            std::any_of(_fingers.begin(), _fingers.end(),
                        [id](const Finger& finger) { return finger.fingerId == id; });
        if (!taken) {
            return id;
        }
    }
}

void TouchTracker::Down(std::int64_t deviceFinger, Vector2 position) {
    if (Finger* finger = Find(deviceFinger)) {
        // A down we have seen without its up: the old touch is over.
        finger->phase = TouchPhase::Canceled;
    }
    _fingers.push_back({deviceFinger, FreeId(), position, TouchPhase::Began});
}

void TouchTracker::Move(std::int64_t deviceFinger, Vector2 position) {
    Finger* finger = Find(deviceFinger);
    if (finger == nullptr) {
        return;
    }
    finger->position = position;
    // A finger that has not been reported yet stays in Began and only takes the new position.
    if (finger->phase != TouchPhase::Began) {
        finger->phase = TouchPhase::Moved;
    }
}

void TouchTracker::Up(std::int64_t deviceFinger, Vector2 position) {
    Finger* finger = Find(deviceFinger);
    if (finger == nullptr) {
        return;
    }
    finger->position = position;
    if (finger->phase == TouchPhase::Began) {
        finger->liftedEarly = true;
    } else {
        finger->phase = TouchPhase::Ended;
    }
}

void TouchTracker::CancelAll() {
    for (Finger& finger : _fingers) {
        // Its Began is still unreported, so the flags put the cancel off until after the next
        // Feed.
        if (finger.phase == TouchPhase::Began) {
            finger.liftedEarly = true;
            finger.canceled = true;
        } else if (finger.phase != TouchPhase::Ended) {
            finger.phase = TouchPhase::Canceled;
        }
    }
}

void TouchTracker::Feed(Input& input) {
    for (const Finger& finger : _fingers) {
        input.AddTouch({finger.fingerId, finger.position, finger.phase});
    }
    // Removal comes before the phases advance, so that an end set below survives until it is
    // reported: a tap is Began in one Feed, Ended in the next, then gone.
    std::erase_if(_fingers, [](const Finger& finger) {
        return finger.phase == TouchPhase::Ended || finger.phase == TouchPhase::Canceled;
    });
    for (Finger& finger : _fingers) {
        if (finger.liftedEarly) {
            finger.phase = finger.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            finger.liftedEarly = false;
        } else {
            finger.phase = TouchPhase::Stationary;
        }
    }
}

}  // namespace Engine::Sdl
