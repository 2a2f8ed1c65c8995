/*
 * Copies the engine's input state into one RecordedFrame per step and writes it out as text lines.
 * Focus changes arrive through a subscription and wait in `_pending`; BeforeStep takes them over,
 * adds the screen, keys, mouse and touches, and hands the frame to RecordingLines.
 */
#include "app/InputRecorder.h"

#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Host {
namespace {

// A key added here also needs a row in KeyNames in InputRecording.cpp; without one it is written
// as "Unknown", which ReadRecording refuses.
constexpr Engine::Key RecordedKeys[] = {Engine::Key::Escape, Engine::Key::S, Engine::Key::R,
                                        Engine::Key::Space, Engine::Key::Return};

}  // namespace

InputRecorder::InputRecorder(Engine::World& world, std::ostream& out) : _world(world), _out(out) {
    _focus = _world.onApplicationFocus.Subscribe(
        [this](bool focused) { _pending.focus.push_back(focused); });
}

InputRecorder::~InputRecorder() {
    // The callback holds `this`, so it must not outlive the recorder.
    _world.onApplicationFocus.Unsubscribe(_focus);
}

void InputRecorder::BeforeStep(float deltaTime) {
    const Engine::Input& input = _world.GetInput();
    RecordedFrame frame = std::move(_pending);
    _pending = {};
    // The step has not run yet: a frameCount of 0 gives frame 1, the lowest number ReadRecording
    // accepts.
    frame.frame = _world.GetTime().frameCount + 1;
    frame.deltaTime = deltaTime;

    const auto& screen = _world.Service<Engine::UI::Screen>();
    const std::pair size{screen.Width(), screen.Height()};
    // `_screen` starts empty, so the first frame records the size; later frames do so on a change.
    if (size != _screen) {
        frame.screen = size;
        _screen = size;
    }
    for (const Engine::Key key : RecordedKeys) {
        if (input.GetKeyDown(key)) {
            frame.keysDown.push_back(key);
        }
    }

    const Engine::Vector2 mouse = input.MousePosition();
    const bool down = input.GetMouseButtonDown(0);
    const bool up = input.GetMouseButtonUp(0);
    const auto mouseEvent = [&](PointerEvent::Kind kind) {
        frame.pointers.push_back({kind, PointerEvent::MousePointer, mouse});
    };
    if (down && up) {
        // Both in one frame: the button's state at the end tells which came first.
        const bool releasedThenPressed = input.GetMouseButton(0);
        mouseEvent(releasedThenPressed ? PointerEvent::Kind::Up : PointerEvent::Kind::Down);
        mouseEvent(releasedThenPressed ? PointerEvent::Kind::Down : PointerEvent::Kind::Up);
    } else if (down) {
        mouseEvent(PointerEvent::Kind::Down);
    } else if (up) {
        mouseEvent(PointerEvent::Kind::Up);
    } else if (mouse != _mouse) {
        // A press or release already carries the position, so a move gets its own line only
        // without one.
        mouseEvent(PointerEvent::Kind::Move);
    }
    _mouse = mouse;
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
        const Engine::Touch& touch = input.GetTouch(i);
        frame.pointers.push_back({PointerKindOf(touch.phase), touch.fingerId, touch.position});
    }

    _out << RecordingLines(frame);
    // Whole frames as they go: a run that ends badly still leaves what led there.
    _out.flush();
}

}  // namespace Host
