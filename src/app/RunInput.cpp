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
        _firstScreen = read.frames.front().screen;
        _replay.emplace(std::move(read.frames));
    }
    if (options.record) {
        _recordPath = *options.record;
        _recordFile = std::make_unique<std::ofstream>(_recordPath, std::ios::binary);
        if (!*_recordFile) {
            throw std::runtime_error(options.record->string() + ": can't be written");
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
    if (_replay && !_replay->Done()) {
        deltaTime = _replay->BeforeStep(_world);
    }
    if (_recorder) {
        errno = 0;
        _recorder->BeforeStep(deltaTime);
        ThrowUnlessRecordWritten();
    }
    return deltaTime;
}

void RunInput::Finish() {
    if (_recordFile) {
        _recorder.reset();
        errno = 0;
        _recordFile->close();
        ThrowUnlessRecordWritten();
    }
}

void RunInput::ThrowUnlessRecordWritten() const {
    if (*_recordFile) {
        return;
    }
    // The stream keeps no reason of its own; the failed write or close left it in errno.
    const int reason = errno;
    throw std::runtime_error(
        Engine::QuotedPath(_recordPath) + ": could not be written" +
        (reason != 0 ? " (" + std::string(std::strerror(reason)) + ")" : std::string(" in full")));
}

}  // namespace Host
