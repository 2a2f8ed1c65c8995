#pragma once

#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {
class Input;
class World;
}  // namespace Engine

namespace Engine::UI {

class Canvas;
class Graphic;

// Turns the frame's pointer input into pointer events, as a person's finger would produce them.
// The primary mouse button and every touch (by finger id) are separate pointers. Each goes to
// the topmost graphic that catches hits under it (see DrawOrder.h); an event goes to the nearest
// object, from that graphic's object up its parents, that has an active, enabled component with
// a handler of the event's kind (PointerHandlers.h), and to every such component on that object.
//
// - down: on press, to the pressed object's down handler;
// - up: on release, to the up handler of the object pressed, wherever the pointer is now;
// - click: on release, when the click handler under the pointer is the one that was under it at
//   the press and no drag began in between;
// - begin drag / drag / end drag: to the nearest drag handler of the pressed object, once the
//   pointer has moved pixelDragThreshold from where it went down.
//
// Put one on an object of the scene, created before the rest so that its frame step runs first:
// the events of a frame are sent from its Update. With several, the first active one in the
// scenes does the work and the others stay idle.
class EventSystem : public ComponentOf<EventSystem> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("pixelDragThreshold", pixelDragThreshold);
    }

    EventSystem() = default;

    // Screen pixels a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.0f;

    // The active, enabled event system that sends the events.
    static Handle<EventSystem> Current(World& world);

    // The topmost graphic that catches hits at this screen point.
    Handle<Graphic> Raycast(Vector2 screenPoint) const;
    // Whether the mouse, or the pointer with this id, is over an element that catches hits. A
    // finger is looked up in this frame's touches, then where it was last seen while down.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // Whether the topmost element at the point is `element` or lies inside it.
    bool IsPointerOverElement(Vector2 screenPoint, const SceneObject& element) const;
    // The state of a pointer that is down, or nullptr.
    const PointerEventData* PressedPointer(int pointerId) const;
    // Whether a pointer is held on this control such that letting go now would click it: it went
    // down on it, is over it still and has not begun a drag. What a pressed control shows.
    bool IsPressing(const SceneObject& control) const;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ProcessMouse(const Input& input);
    void Keep(const PointerEventData& pointer);
    void ProcessTouches(const Input& input);
    void Press(PointerEventData& pointer, Vector2 position);
    void Move(PointerEventData& pointer, Vector2 position);
    void Release(PointerEventData& pointer, Vector2 position, bool canceled);
    Handle<SceneObject> RaycastObject(Vector2 screenPoint) const;

    std::map<int, PointerEventData> _pressed;
    // Kept between raycasts, which the host and the controls ask for every frame, so that a
    // raycast allocates nothing.
    mutable std::vector<Handle<Canvas>> _canvasesSeen;
    mutable std::vector<Handle<Graphic>> _graphicsSeen;
};

}  // namespace Engine::UI
