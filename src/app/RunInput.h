#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "app/HostOptions.h"
#include "app/InputRecorder.h"
#include "app/InputReplay.h"
#include "platform/core/WholeRecordStream.h"

namespace Engine {
class World;
}

namespace Host {

// The input side of a run, whichever host runs it: a recording fed back (--replay) in place of
// the host's own input, and every frame written down (--record).
class RunInput {
public:
    // Throws std::runtime_error naming the file when the recording can't be read or the record
    // can't be written.
    RunInput(const Options& options, Engine::World& world);

    bool Replaying() const { return _replay.has_value(); }
    bool ReplayDone() const { return _replay && _replay->Done(); }
    // The next step plays the recording's last frame.
    bool LastReplayFrameNext() const { return _replay && _replay->Remaining() == 1; }
    // Before the scene is loaded: the screen the recording starts on.
    void BeforeLoad();
    // Right before each World::Step: feeds the next recorded frame and gives its duration, or
    // keeps the host's input and `deltaTime`; then writes the frame down when recording.
    // Throws std::runtime_error naming the record when a frame of it could not be written.
    float BeforeStep(float deltaTime);
    // At the end of a run (one that went well, or one stopped by a signal): closes the record, and
    // throws as above when its last bytes did not reach the file, so that a record cut short (a
    // full disk) fails the run. A record ends with its last whole frame, or is removed when it
    // has none.
    void Finish();

private:
    void ThrowUnlessRecordWritten() const;
    void RemoveRecordWithoutFrames() const;

    Engine::World& _world;
    std::optional<InputReplay> _replay;
    std::optional<std::pair<int, int>> _firstScreen;
    std::filesystem::path _recordPath;
    std::unique_ptr<Engine::WholeRecordStream> _recordFile;
    std::unique_ptr<InputRecorder> _recorder;
};

}  // namespace Host
