#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Input.h"
#include "platform/math/Vector2.h"

namespace Host {

// What reaches the engine in one frame of a run, as a recording keeps it: one JSON object a line,
// each with the `frame` it goes into (the frame count the frame's step makes) and an `event`:
//
//   {"frame":1,"event":"screen","width":720,"height":1280}     the screen's size, when it changes
//   {"frame":2,"event":"focus","focused":true}                  the application gains or loses
//   focus
//   {"frame":9,"event":"key_down","key":"Escape"}               Escape, S, R, Space or Return
//   {"frame":9,"event":"pointer_down","pointer":-1,"x":360,"y":200}
//   {"frame":9,"event":"pointer_move","pointer":3,"x":361.5,"y":200}
//   {"frame":9,"event":"pointer_stay","pointer":3,"x":361.5,"y":200}    a finger held still
//   {"frame":9,"event":"pointer_up","pointer":-1,"x":360,"y":200}
//   {"frame":9,"event":"pointer_cancel","pointer":3,"x":361.5,"y":200}  a touch the system took
//   {"frame":9,"event":"frame","delta_time":0.016666668}       ends the frame, with its duration
//
// Pointer -1 is the mouse (its left button), any other number a finger. Positions are in screen
// pixels from the bottom left. Numbers are written so that they read back as the same floats, and a
// frame's lines come in the order they happened; a file is a sequence of whole frames.
struct PointerEvent {
    enum class Kind { Down, Move, Stay, Up, Cancel };
    Kind kind = Kind::Down;
    int pointer = MousePointer;
    Engine::Vector2 position;

    static constexpr int MousePointer = -1;
};

// The touch phase that a pointer event of each kind stands for, and back: a finger's events are
// recorded from touches and replayed as touches of the same phase.
Engine::TouchPhase TouchPhaseOf(PointerEvent::Kind kind);
PointerEvent::Kind PointerKindOf(Engine::TouchPhase phase);

struct RecordedFrame {
    long long frame = 0;
    std::optional<std::pair<int, int>> screen;
    std::vector<bool> focus;
    std::vector<Engine::Key> keysDown;
    std::vector<PointerEvent> pointers;
    float deltaTime = 0.0f;
};

struct RecordingReadResult {
    std::vector<RecordedFrame> frames;
    // "FILE:LINE: what is wrong", empty when the whole text was read.
    std::string error;
};

// Reads a whole recording. `source` names the file in errors. Refuses, at the first fault, lines
// that are not JSON objects of the form above (a field its event does not have, a screen of more
// than 8192 pixels a side), frames out of order, a last frame that never ended (a file cut short),
// and a text that holds no frame at all.
RecordingReadResult ReadRecording(std::string_view text, std::string_view source);

// The lines of one frame, each ending in '\n'.
std::string RecordingLines(const RecordedFrame& frame);

}  // namespace Host
