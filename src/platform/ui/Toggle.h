#pragma once

#include "platform/core/Event.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

class Graphic;
class ToggleGroup;

// An on/off control. A click while interactable flips it; onValueChanged reports each change
// with the new value. In a group, switching one on switches the others off, and the group may
// refuse to let its last one go off (ToggleGroup::AllowSwitchOff).
class Toggle : public ComponentOf<Toggle, Selectable>, public IPointerClickHandler {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("isOn", _isOn);
        v.Field("graphic", graphic);
        v.Field("group", _group);
        v.Field("onValueChanged", onValueChanged);
    }

    Toggle() = default;

    Event<Toggle, bool> onValueChanged;
    // The check mark: enabled (drawn) exactly while the toggle is on.
    Handle<Graphic> graphic;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool value) { Set(value, true); }
    // The same change, group rules included, without raising onValueChanged on this toggle or on
    // the ones its group switches off.
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    Handle<ToggleGroup> Group() const { return _group; }
    // Joins `group` (an empty handle leaves it). Joining while on switches the group's others off.
    void SetGroup(Handle<ToggleGroup> group);

    void OnPointerClick(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowGraphic() const;
    bool InActiveGroup() const;

    bool _isOn = false;
    Handle<ToggleGroup> _group;
};

}  // namespace Engine::UI
