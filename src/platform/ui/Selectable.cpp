/*
 * Works out which tint a control should show and hands it to the graphics below it. ShowState
 * picks the tint on enabling and again in each LateUpdate, and ShowTint passes on changes only.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/ControlActivations.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace Engine::UI {

bool Selectable::IsPressed() const {
    if (!IsInteractable()) {
        return false;
    }
    const Handle<EventSystem> events = EventSystem::Current(GetWorld());
    return events && events->IsPressing(Owner());
}

void Selectable::ReportActivation() {
    GetWorld().Service<ControlActivations>().Report(*this);
}

void Selectable::OnEnable() {
    // A control that comes up disabled is drawn so from its first frame on.
    ShowState();
}

void Selectable::OnDisable() {
    // Clears the tint, as LateUpdate will not refresh a disabled control.
    ShowTint(Color::White());
}

void Selectable::LateUpdate() {
    ShowState();
}

void Selectable::ShowState() {
    ShowTint(!_interactable ? disabledColor : IsPressed() ? pressedColor : Color::White());
}

void Selectable::ShowTint(Color tint) {
    // Spares the walk through the children in frames where the state stays the same.
    if (tint == _tintShown) {
        return;
    }
    _tintShown = tint;
    for (const Handle<Graphic>& graphic : Owner().GetComponentsInChildren<Graphic>(true)) {
        graphic->SetStateTint(tint);
    }
}

}  // namespace Engine::UI
