#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Engine::UI {

class Toggle;

// Keeps at most one of its toggles on. Toggles join it through Toggle::SetGroup and are members
// while they are enabled on an active object. Unless switching off is allowed, the one that is
// on cannot be switched off by itself; only another one going on takes its place.
class ToggleGroup : public ComponentOf<ToggleGroup> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("allowSwitchOff", _allowSwitchOff);
    }

    ToggleGroup() = default;

    bool AllowSwitchOff() const { return _allowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { _allowSwitchOff = allow; }

    bool AnyTogglesOn() const;
    std::vector<Handle<Toggle>> ActiveToggles() const;
    std::size_t ToggleCount() const;
    bool Contains(const Toggle& toggle) const;

    void SetAllTogglesOff(bool sendCallback = true);
    // With switching off not allowed, switches the first member on when none is; with several
    // on, keeps only the first. Runs before the group's first frame.
    void EnsureValidState();

protected:
    void Start() override { EnsureValidState(); }

private:
    friend class Toggle;

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle, bool sendCallback);
    bool AnyOtherOn(const Toggle& toggle) const;
    void Prune();

    bool _allowSwitchOff = false;
    std::vector<Handle<Toggle>> _toggles;
};

}  // namespace Engine::UI
