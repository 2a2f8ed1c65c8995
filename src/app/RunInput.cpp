/*
 * Joins replay and recording into one step of the frame loop. The constructor opens both files, so
 * a bad path fails before any frame runs. BeforeLoad comes before the scene is loaded, BeforeStep
 * once before each world step, and Finish at the end.
 */
#include "app/RunInput.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/core/QuotedText.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Host {

RunInput::RunInput(const Options& options, Engine::World& world) : _world(world) {
    if (options.replay) {
        RecordingReadResult read = LoadRecording(*options.replay);
        if (!read.error.empty()) {
            throw std::runtime_error(read.error);
        }
        // front() relies on ReadRecording refusing a text without frames. The size is copied here
        // because the next line moves the frames away.
        _firstScreen = read.frames.front().screen;
        _replay.emplace(std::move(read.frames));
    }
    if (options.record) {
        _recordPath = *options.record;
        int error = 0;
        _recordFile = Engine::WholeRecordStream::Create(_recordPath, error);
        if (!_recordFile) {
            throw std::runtime_error(Engine::QuotedPath(_recordPath) + ": can't be written (" +
                                     std::strerror(error) + ")");
        }
        _recorder = std::make_unique<InputRecorder>(world, *_recordFile);
    }
}

void RunInput::BeforeLoad() {
    if (_firstScreen) {
        _world.Service<Engine::UI::Screen>().SetSize(_firstScreen->first, _firstScreen->second);
    }
}

float RunInput::BeforeStep(float deltaTime) {
    // When the recording has run out, the host's own duration is used again.
    if (_replay && !_replay->Done()) {
        deltaTime = _replay->BeforeStep(_world);
    }
    if (_recorder) {
        // Comes after the replay, so the duration written down is the one the world is really
        // stepped by.
        _recorder->BeforeStep(deltaTime);
        ThrowUnlessRecordWritten();
    }
    return deltaTime;
}

void RunInput::Finish() {
    if (_recordFile) {
        // The recorder was built on this stream, so it goes before the stream is closed.
        _recorder.reset();
        _recordFile->Close();
        // Checked again after Close, since closing may be what shows that the last bytes failed to
        // go out.
        ThrowUnlessRecordWritten();
        RemoveRecordWithoutFrames();
    }
}

// --replay refuses a file of no frame: there is nothing to keep (a run stopped before its first).
void RunInput::RemoveRecordWithoutFrames() const {
    std::error_code error;
    // Only a regular file is removed: the record path may name a device or a pipe, which must
    // stay. The error_code overloads keep a failed removal from throwing.
    if (_recordFile->RecordsWritten() == 0 &&
        std::filesystem::is_regular_file(_recordPath, error)) {
        std::filesystem::remove(_recordPath, error);
    }
}

void RunInput::ThrowUnlessRecordWritten() const {
    if (*_recordFile) {
        return;
    }
    // The file ends with the last whole frame and replays as far as that; without one it would
    // be refused, so it goes.
    std::error_code error;
    if (_recordFile->RecordsWritten() == 0 &&
        std::filesystem::is_regular_file(_recordPath, error)) {
        std::filesystem::remove(_recordPath, error);
    }
    const int reason = _recordFile->Error();
    throw std::runtime_error(
        Engine::QuotedPath(_recordPath) + ": could not be written" +
        (reason != 0 ? " (" + std::string(std::strerror(reason)) + ")" : std::string(" in full")));
}

}  // namespace Host
