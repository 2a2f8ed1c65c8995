/*
 * Keeps one-frame flags apart from held state: presses set both, and EndFrame clears the former,
 * so a key pressed and released within one frame still reads as down.
 */
#include "platform/input/Input.h"

namespace Engine {

void Input::PressKey(Key key) {
    _keysDown[Index(key)] = true;
    _keysHeld[Index(key)] = true;
}

void Input::ReleaseKey(Key key) {
    _keysHeld[Index(key)] = false;
}

void Input::PressMouse(Vector2 position) {
    _mousePosition = position;
    _mouseDown = true;
    _mouseHeld = true;
}

void Input::ReleaseMouse(Vector2 position) {
    _mousePosition = position;
    _mouseUp = true;
    _mouseHeld = false;
}

void Input::EndFrame() {
    _keysDown.fill(false);
    _mouseDown = false;
    _mouseUp = false;
    _touches.clear();
}

}  // namespace Engine
