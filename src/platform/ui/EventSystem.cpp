/*
 * Sends pointer events to scene objects from the mouse and touch state of each frame. Update hands
 * the input to ProcessMouse and ProcessTouches, which drive every pointer through Press, Move and
 * Release. The state of a held pointer lives in _pressed between frames; it is taken out while its
 * handlers run and put back by Keep. Targets are found by raycasting in draw order and then
 * climbing the parents to the nearest object with a fitting handler.
 */
#include "platform/ui/EventSystem.h"

#include "platform/core/FirstActiveAndEnabled.h"

#include <vector>

#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawOrder.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandlers.h"

namespace Engine::UI {

namespace {

// Disabled handlers do not count, so an object that has only those is passed over and the search
// goes on to its parent.
template <class Handler>
bool HasHandler(const SceneObject& object) {
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& component = object.ComponentAt(i);
        if (dynamic_cast<Handler*>(&component) != nullptr && component.IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

// The start object itself is tried first. The result is empty when neither it nor any ancestor has
// the handler, and also when the start is empty.
template <class Handler>
Handle<SceneObject> FindHandlerObject(const Handle<SceneObject>& start) {
    for (const SceneObject* at = start.Get(); at != nullptr; at = at->ParentObject()) {
        if (HasHandler<Handler>(*at)) {
            return at->Self();
        }
    }
    return {};
}

// Handlers may add, disable or destroy components and objects: walk a snapshot, re-checking each
// component before it is called.
template <class Handler>
void Execute(const Handle<SceneObject>& target, void (Handler::*call)(PointerEventData&),
             PointerEventData& data) {
    if (!target) {
        return;
    }
    std::vector<Handle<Component>> components;
    for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
        components.emplace_back(&target->ComponentAt(i));
    }
    for (const Handle<Component>& component : components) {
        // A dynamic_cast of null gives null, so the one test below skips both a handle that no
        // longer resolves and a component without this handler.
        auto* handler = dynamic_cast<Handler*>(component.Get());
        if (handler != nullptr && component->IsActiveAndEnabled()) {
            (handler->*call)(data);
        }
    }
}

}  // namespace

Handle<EventSystem> EventSystem::Current(World& world) {
    return FirstActiveAndEnabled<EventSystem>(world);
}

Handle<Graphic> EventSystem::Raycast(Vector2 screenPoint) const {
    Handle<Graphic> topmost;
    // The lists run from bottom to top, so the walk goes through to the end and the last graphic
    // hit wins. Both lists are members that every raycast overwrites.
    CanvasesInDrawOrder(GetWorld(), _canvasesSeen);
    for (const Handle<Canvas>& canvas : _canvasesSeen) {
        GraphicsInDrawOrder(*canvas, _graphicsSeen);
        for (const Handle<Graphic>& graphic : _graphicsSeen) {
            if (graphic->CatchesPointerAt(screenPoint)) {
                topmost = graphic;
            }
        }
    }
    return topmost;
}

Handle<SceneObject> EventSystem::RaycastObject(Vector2 screenPoint) const {
    const Handle<Graphic> hit = Raycast(screenPoint);
    return hit ? hit->OwnerHandle() : Handle<SceneObject>{};
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(PointerEventData::MousePointerId);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const Input& input = GetWorld().GetInput();
    if (pointerId == PointerEventData::MousePointerId) {
        return static_cast<bool>(Raycast(input.MousePosition()));
    }
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
        if (input.GetTouch(i).fingerId == pointerId) {
            return static_cast<bool>(Raycast(input.GetTouch(i).position));
        }
    }
    // The finger has no touch this frame, so its last stored position is used, provided it is
    // still held.
    const auto pressed = _pressed.find(pointerId);
    return pressed != _pressed.end() && static_cast<bool>(Raycast(pressed->second.position));
}

bool EventSystem::IsPointerOverElement(Vector2 screenPoint, const SceneObject& element) const {
    const Handle<SceneObject> hit = RaycastObject(screenPoint);
    return hit && (hit.Get() == &element || hit->IsDescendantOf(element));
}

const PointerEventData* EventSystem::PressedPointer(int pointerId) const {
    const auto found = _pressed.find(pointerId);
    return found != _pressed.end() ? &found->second : nullptr;
}

// Applies the same conditions as the click in Release, but to the object found under the pointer
// at its last update, without a new raycast.
bool EventSystem::IsPressing(const SceneObject& control) const {
    for (const auto& [id, pointer] : _pressed) {
        if (pointer.eligibleForClick && pointer.pointerClick.Get() == &control &&
            FindHandlerObject<IPointerClickHandler>(pointer.pointerCurrentRaycast).Get() ==
                &control) {
            return true;
        }
    }
    return false;
}

void EventSystem::Update() {
    if (Current(GetWorld()).Get() != this) {
        return;
    }
    const Input& input = GetWorld().GetInput();
    ProcessMouse(input);
    ProcessTouches(input);
}

void EventSystem::OnDisable() {
    // A pointer held while the system goes away is let go of without a click, so that nothing
    // stays pressed or dragged.
    std::map<int, PointerEventData> pressed;
    // The map is emptied before any handler runs, so a handler that asks for a pressed pointer
    // finds none and no entry can be released twice. Passing true for canceled skips the final
    // move and the click.
    pressed.swap(_pressed);
    for (auto& [id, pointer] : pressed) {
        Release(pointer, pointer.position, true);
    }
}

void EventSystem::Keep(const PointerEventData& pointer) {
    // A handler may have switched this system off meanwhile; then the pointer was let go of.
    if (IsActiveAndEnabled()) {
        _pressed[pointer.pointerId] = pointer;
    }
}

// Each pointer is worked on as a copy and stored back afterwards: a handler may switch the
// system off, which lets go of every stored pointer.
void EventSystem::ProcessMouse(const Input& input) {
    const int id = PointerEventData::MousePointerId;
    const Vector2 position = input.MousePosition();
    if (input.GetMouseButtonDown(0)) {
        // A release and a new press in one frame: finish the old press first.
        if (auto old = _pressed.extract(id)) {
            Release(old.mapped(), position, false);
        }
        PointerEventData pointer;
        pointer.pointerId = id;
        Press(pointer, position);
        // Down and up within one frame, the button no longer held: a whole click.
        if (input.GetMouseButtonUp(0) && !input.GetMouseButton(0)) {
            Release(pointer, position, false);
        } else {
            // An up and a down in one frame with the button still held means that the up belonged
            // to the earlier press, so the new one is kept.
            Keep(pointer);
        }
        return;
    }
    // While extracted, the pointer is not visible to PressedPointer or IsPressing; handlers get
    // its state through the event data instead.
    auto pressed = _pressed.extract(id);
    if (!pressed) {
        return;
    }
    if (input.GetMouseButtonUp(0)) {
        Release(pressed.mapped(), position, false);
    } else {
        Move(pressed.mapped(), position);
        Keep(pressed.mapped());
    }
}

void EventSystem::ProcessTouches(const Input& input) {
    for (std::size_t i = 0; i < input.TouchCount(); ++i) {
        const Touch& touch = input.GetTouch(i);
        if (touch.fingerId == PointerEventData::MousePointerId) {
            continue;  // that id is the mouse's
        }
        if (touch.phase == TouchPhase::Began) {
            // A finger id that begins again while still stored has its old press finished first,
            // at the new touch's position, so that its up and end drag handlers are not left out.
            if (auto old = _pressed.extract(touch.fingerId)) {
                Release(old.mapped(), touch.position, false);
            }
            PointerEventData pointer;
            pointer.pointerId = touch.fingerId;
            Press(pointer, touch.position);
            Keep(pointer);
            continue;
        }
        auto pressed = _pressed.extract(touch.fingerId);
        if (!pressed) {
            continue;  // it went down before this system was there
        }
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            // A canceled touch still sends up and, if it was dragging, end drag, but never a
            // click.
            Release(pressed.mapped(), touch.position, touch.phase == TouchPhase::Canceled);
        } else {
            Move(pressed.mapped(), touch.position);
            Keep(pressed.mapped());
        }
    }
}

// Sets up a fresh press. The down, click and drag targets are looked up separately from one hit,
// so they may be different objects: a graphic's parent may take the click while its grandparent
// takes the drag. All are stored before the down handler runs, so that it sees complete data.
void EventSystem::Press(PointerEventData& pointer, Vector2 position) {
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.delta = {};
    pointer.dragging = false;
    pointer.eligibleForClick = true;
    const Handle<SceneObject> hit = RaycastObject(position);
    pointer.pointerCurrentRaycast = hit;
    pointer.pointerPressRaycast = hit;
    pointer.pointerPress = FindHandlerObject<IPointerDownHandler>(hit);
    pointer.pointerClick = FindHandlerObject<IPointerClickHandler>(hit);
    pointer.pointerDrag = FindHandlerObject<IDragHandler>(hit);
    Execute(pointer.pointerPress, &IPointerDownHandler::OnPointerDown, pointer);
}

void EventSystem::Move(PointerEventData& pointer, Vector2 position) {
    pointer.delta = position - pointer.position;
    pointer.position = position;
    pointer.pointerCurrentRaycast = RaycastObject(position);
    if (!pointer.dragging && pointer.pointerDrag) {
        const float threshold = pixelDragThreshold;
        // Squared lengths are compared, which saves a square root. With a threshold of 10, a move
        // of (6, 8) from the press point gives 36 + 64 = 100 and begins the drag.
        if ((position - pointer.pressPosition).SqrMagnitude() >= threshold * threshold) {
            pointer.dragging = true;
            // From here on this press can no longer click, even if the pointer returns to where it
            // went down.
            pointer.eligibleForClick = false;
            // The target was chosen by its IDragHandler, so begin and end drag handlers on an
            // object without one are not reached.
            Execute(pointer.pointerDrag, &IBeginDragHandler::OnBeginDrag, pointer);
        }
    }
    // The move that begins a drag also sends the first drag event, right after the begin event.
    if (pointer.dragging && pointer.delta != Vector2::Zero()) {
        Execute(pointer.pointerDrag, &IDragHandler::OnDrag, pointer);
    }
}

void EventSystem::Release(PointerEventData& pointer, Vector2 position, bool canceled) {
    // The last stretch of movement is handled first, so a pointer that jumps past the threshold in
    // its release frame begins a drag and does not click.
    if (!canceled && position != pointer.position) {
        Move(pointer, position);
    }
    pointer.delta = {};
    if (!canceled) {
        // The interface may have changed under a pointer that stood still.
        pointer.pointerCurrentRaycast = RaycastObject(position);
    }
    // The up target is searched for anew from the object hit at the press, not taken from
    // pointerPress, because an object may handle up without handling down.
    Execute(FindHandlerObject<IPointerUpHandler>(pointer.pointerPressRaycast),
            &IPointerUpHandler::OnPointerUp, pointer);
    if (!canceled && pointer.eligibleForClick && pointer.pointerClick) {
        const Handle<SceneObject> under =
            FindHandlerObject<IPointerClickHandler>(pointer.pointerCurrentRaycast);
        // Handler objects are compared, not the graphics hit: pressing on one child of a button
        // and letting go over another still clicks the button.
        if (under == pointer.pointerClick) {
            Execute(pointer.pointerClick, &IPointerClickHandler::OnPointerClick, pointer);
        }
    }
    // End drag comes last, after up. The flag is cleared before the call, so the handler already
    // sees dragging as false.
    if (pointer.dragging) {
        pointer.dragging = false;
        Execute(pointer.pointerDrag, &IEndDragHandler::OnEndDrag, pointer);
    }
    pointer.eligibleForClick = false;
}

}  // namespace Engine::UI
