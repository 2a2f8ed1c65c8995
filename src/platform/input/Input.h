#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "platform/math/Vector2.h"

namespace Engine {

enum class Key { Escape, S, R, Space, Return, Count };

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    TouchPhase phase = TouchPhase::Began;
};

// The input of one frame, filled by the backend (or a test) before the frame runs. "Down" and
// "up" hold for the one frame in which they happened.
class Input {
public:
    bool GetKeyDown(Key key) const { return _keysDown[Index(key)]; }
    bool GetKey(Key key) const { return _keysHeld[Index(key)]; }
    void PressKey(Key key);
    void ReleaseKey(Key key);

    bool GetMouseButtonDown(int button) const { return button == 0 && _mouseDown; }
    bool GetMouseButton(int button) const { return button == 0 && _mouseHeld; }
    bool GetMouseButtonUp(int button) const { return button == 0 && _mouseUp; }
    Vector2 MousePosition() const { return _mousePosition; }
    void SetMousePosition(Vector2 position) { _mousePosition = position; }
    void PressMouse(Vector2 position);
    void ReleaseMouse(Vector2 position);

    std::size_t TouchCount() const { return _touches.size(); }
    const Touch& GetTouch(std::size_t index) const { return _touches.at(index); }
    void AddTouch(Touch touch) { _touches.push_back(touch); }

    // Forgets what happened in the frame that ended; held keys and buttons stay held.
    void EndFrame();

private:
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

    std::array<bool, static_cast<std::size_t>(Key::Count)> _keysDown{};
    std::array<bool, static_cast<std::size_t>(Key::Count)> _keysHeld{};
    bool _mouseDown = false;
    bool _mouseHeld = false;
    bool _mouseUp = false;
    Vector2 _mousePosition;
    std::vector<Touch> _touches;
};

}  // namespace Engine
