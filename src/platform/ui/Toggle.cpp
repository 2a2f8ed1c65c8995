#include "platform/ui/Toggle.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/ToggleGroup.h"

namespace Engine::UI {

bool Toggle::InActiveGroup() const {
    return _group && _group->IsActiveAndEnabled() && _group->Contains(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (value == _isOn) {
        return;
    }
    if (!value && InActiveGroup() && !_group->AllowSwitchOff() && !_group->AnyOtherOn(*this)) {
        return;  // the group keeps one on
    }
    _isOn = value;
    ShowGraphic();
    const Handle<Toggle> self(this);
    if (_isOn && InActiveGroup()) {
        _group->NotifyToggleOn(*this, notify);
    }
    if (notify && self) {
        onValueChanged.Raise(_isOn);
    }
}

void Toggle::ShowGraphic() const {
    if (graphic) {
        graphic->SetEnabled(_isOn);
    }
}

void Toggle::SetGroup(Handle<ToggleGroup> group) {
    if (_group) {
        _group->UnregisterToggle(*this);
    }
    _group = group;
    if (_group && IsActiveAndEnabled()) {
        _group->RegisterToggle(*this);
        if (_isOn && _group->IsActiveAndEnabled()) {
            _group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
    if (_group) {
        _group->RegisterToggle(*this);
        if (_isOn && _group->IsActiveAndEnabled()) {
            _group->NotifyToggleOn(*this, true);
        }
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (_group) {
        _group->UnregisterToggle(*this);
    }
}

void Toggle::OnPointerClick(PointerEventData& /*eventData*/) {
    if (!IsInteractable()) {
        return;
    }
    // Reported after the change, so that a listener sees the new value, and what the change
    // switches (the sound itself) is in force when the press is heard.
    const Handle<Toggle> self(this);
    SetIsOn(!_isOn);
    if (self) {
        ReportActivation();
    }
}

}  // namespace Engine::UI
