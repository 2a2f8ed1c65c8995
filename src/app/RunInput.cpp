#include "app/RunInput.h"

#include <stdexcept>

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
        _recordFile = std::make_unique<std::ofstream>(*options.record, std::ios::binary);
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
        _recorder->BeforeStep(deltaTime);
    }
    return deltaTime;
}

}  // namespace Host
