/*
 * Turns a recording back into live input. LoadRecording reads the file in one go and leaves the
 * parsing to ReadRecording, while BeforeStep applies one recorded frame per call, in the order
 * screen, focus, keys, pointers, and returns that frame's duration.
 */
#include "app/InputReplay.h"

#include <fstream>
#include <sstream>

#include "platform/core/QuotedText.h"
#include "platform/core/World.h"
#include "platform/ui/Screen.h"

namespace Host {
namespace {

void Feed(Engine::Input& input, const PointerEvent& pointer) {
    if (pointer.pointer != PointerEvent::MousePointer) {
        input.AddTouch({pointer.pointer, pointer.position, TouchPhaseOf(pointer.kind)});
        return;
    }
    switch (pointer.kind) {
        case PointerEvent::Kind::Down:
            input.PressMouse(pointer.position);
            break;
        // The mouse has no cancelled state, so a cancel is played as a release.
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            input.ReleaseMouse(pointer.position);
            break;
        case PointerEvent::Kind::Move:
        case PointerEvent::Kind::Stay:
            input.SetMousePosition(pointer.position);
            break;
    }
}

}  // namespace

RecordingReadResult LoadRecording(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {{}, Engine::QuotedPath(path) + ": can't be read"};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ReadRecording(text.str(), Engine::QuotedPath(path));
}

float InputReplay::BeforeStep(Engine::World& world) {
    // Each call uses up one frame, so check Done() first: past the last one, at() throws
    // std::out_of_range.
    const RecordedFrame& frame = _frames.at(_next++);
    if (frame.screen) {
        world.Service<Engine::UI::Screen>().SetSize(frame.screen->first, frame.screen->second);
    }
    for (const bool focused : frame.focus) {
        world.SetApplicationFocus(focused);
    }
    Engine::Input& input = world.GetInput();
    for (const Engine::Key key : frame.keysDown) {
        // A recording holds key presses but no releases, so the key is let go at once and can't
        // stay held into later frames.
        input.PressKey(key);
        input.ReleaseKey(key);
    }
    for (const PointerEvent& pointer : frame.pointers) {
        Feed(input, pointer);
    }
    return frame.deltaTime;
}

}  // namespace Host
