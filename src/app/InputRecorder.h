#pragma once

#include <optional>
#include <ostream>
#include <utility>

#include "app/InputRecording.h"
#include "platform/core/Event.h"

namespace Engine {
class World;
}

namespace Host {

// Writes down what reaches the engine, frame by frame (--record): call BeforeStep right before
// each World::Step, once the frame's input is in place. Focus changes are heard as they happen,
// between frames, and go into the frame that follows them.
class InputRecorder {
public:
    InputRecorder(Engine::World& world, std::ostream& out);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    void BeforeStep(float deltaTime);

private:
    Engine::World& _world;
    std::ostream& _out;
    RecordedFrame _pending;
    std::optional<std::pair<int, int>> _screen;
    Engine::Vector2 _mouse;
    Engine::EventToken _focus;
};

}  // namespace Host
