#pragma once

#include <deque>

#include "platform/math/Vector2.h"

namespace Engine {
class Input;
class World;
}  // namespace Engine

namespace Engine::UI {

enum class PointerDevice { Mouse, Touch };

// Scripted pointer input for tests and the headless player: it feeds the world's Input one frame
// at a time exactly as a person's hand would, a press in one frame and its release in a later
// one, so that what it clicks goes through the event system like a real click (Event Queue
// pattern). Aim at an element with RectTransform::ScreenCenter().
//
//     PointerScript script;
//     script.Click(button.GetComponent<RectTransform>()->ScreenCenter());
//     script.Run(world, 1.0f / 60.0f);      // or FeedFrame(world.GetInput()) before each Step
class PointerScript {
public:
    explicit PointerScript(PointerDevice device = PointerDevice::Mouse, int fingerId = 0)
        : _device(device), _fingerId(fingerId) {}

    void Press(Vector2 position);
    void MoveTo(Vector2 position);
    void Release(Vector2 position);
    // Frames in which the pointer stays as it is (held down, if it is).
    void Wait(int frames = 1);
    // Press in one frame, release at the same point in the next.
    void Click(Vector2 position);
    // Press at `from`, move to `to` in `moveFrames` even steps, one per frame, then release there
    // in the frame after.
    void Drag(Vector2 from, Vector2 to, int moveFrames = 4);

    bool IsDone() const { return _steps.empty(); }
    // Puts the next frame's pointer input into `input`; call it before the frame's World::Step.
    void FeedFrame(Input& input);
    // Feeds and steps the world until the script is done.
    void Run(World& world, float deltaTime);

private:
    enum class Action { Press, Move, Release, Wait };
    struct Step {
        Action action;
        Vector2 position;
    };

    PointerDevice _device;
    int _fingerId;
    std::deque<Step> _steps;
    bool _held = false;
    Vector2 _position;
};

}  // namespace Engine::UI
