#pragma once

#include <filesystem>
#include <vector>

#include "app/InputRecording.h"

namespace Engine {
class World;
}

namespace Host {

// Reads the recording at `path` whole; an error names the file (and the line, for a fault in it).
RecordingReadResult LoadRecording(const std::filesystem::path& path);

// Feeds a recording back (--replay) in place of the device or the scripted player: before each
// World::Step, BeforeStep puts the next frame's screen size, focus changes and input into the
// world and gives the duration to step it by.
class InputReplay {
public:
    explicit InputReplay(std::vector<RecordedFrame> frames) : _frames(std::move(frames)) {}

    bool Done() const { return _next >= _frames.size(); }
    std::size_t Remaining() const { return _frames.size() - _next; }
    float BeforeStep(Engine::World& world);

private:
    std::vector<RecordedFrame> _frames;
    std::size_t _next = 0;
};

}  // namespace Host
