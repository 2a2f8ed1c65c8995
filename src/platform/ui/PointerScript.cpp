/*
 * Queues pointer actions and replays them into Input, one per frame. Click and Drag are built from
 * the single steps, and FeedFrame takes the front step and translates it for the mouse or a
 * finger. The last position and the held state carry over between frames, so that a waiting finger
 * can still be reported.
 */
#include "platform/ui/PointerScript.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace Engine::UI {

void PointerScript::Press(Vector2 position) {
    _steps.push_back({Action::Press, position});
}

void PointerScript::MoveTo(Vector2 position) {
    _steps.push_back({Action::Move, position});
}

void PointerScript::Release(Vector2 position) {
    _steps.push_back({Action::Release, position});
}

void PointerScript::Wait(int frames) {
    for (int i = 0; i < frames; ++i) {
        _steps.push_back({Action::Wait, {}});
    }
}

void PointerScript::Click(Vector2 position) {
    Press(position);
    Release(position);
}

void PointerScript::Drag(Vector2 from, Vector2 to, int moveFrames) {
    // Avoids a division by zero below and gives even the shortest drag one move.
    moveFrames = std::max(moveFrames, 1);
    Press(from);
    // Starts at 1 because the press already covers `from`: x from 0 to 100 in 4 frames gives 25,
    // 50, 75, 100.
    for (int i = 1; i <= moveFrames; ++i) {
        MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(moveFrames)));
    }
    Release(to);
}

void PointerScript::FeedFrame(Input& input) {
    // An empty queue counts as waiting, so frames may still be fed after the script is done.
    const Step step = _steps.empty() ? Step{Action::Wait, {}} : _steps.front();
    if (!_steps.empty()) {
        _steps.pop_front();
    }
    // A Wait step holds only a default position, which must not replace the last real one.
    if (step.action != Action::Wait) {
        _position = step.position;
    }
    if (_device == PointerDevice::Mouse) {
        switch (step.action) {
            case Action::Press:
                input.PressMouse(_position);
                break;
            case Action::Move:
                input.SetMousePosition(_position);
                break;
            case Action::Release:
                input.ReleaseMouse(_position);
                break;
            case Action::Wait:
                break;
        }
    } else {
        // A touch is reported in every frame it lasts, not only when it changes.
        TouchPhase phase = TouchPhase::Stationary;
        switch (step.action) {
            case Action::Press:
                phase = TouchPhase::Began;
                break;
            case Action::Move:
                phase = TouchPhase::Moved;
                break;
            case Action::Release:
                phase = TouchPhase::Ended;
                break;
            case Action::Wait:
                break;
        }
        // _held still tells of the frame before, so the release frame gets its Ended touch. Moves
        // and releases without a press report no touch.
        if (_held || step.action == Action::Press) {
            input.AddTouch({_fingerId, _position, phase});
        }
    }
    if (step.action == Action::Press) {
        _held = true;
    } else if (step.action == Action::Release) {
        _held = false;
    }
}

void PointerScript::Run(World& world, float deltaTime) {
    while (!IsDone()) {
        FeedFrame(world.GetInput());
        world.Step(deltaTime);
    }
}

}  // namespace Engine::UI
