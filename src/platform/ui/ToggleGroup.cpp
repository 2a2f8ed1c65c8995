/*
 * Holds the member toggles as handles and switches the others off when one goes on. Toggle::Set
 * calls NotifyToggleOn here, which calls Set(false) on the others; that ends the chain, since only
 * going on notifies the group.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace Engine::UI {

void ToggleGroup::Prune() {
    std::erase_if(_toggles, [](const Handle<Toggle>& toggle) { return !toggle; });
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    Prune();
    if (!Contains(toggle)) {
        _toggles.emplace_back(&toggle);
    }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(_toggles,
                  [&](const Handle<Toggle>& member) { return !member || member.Get() == &toggle; });
}

bool ToggleGroup::Contains(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [&](const Handle<Toggle>& member) { return member.Get() == &toggle; });
}

std::size_t ToggleGroup::ToggleCount() const {
    // Handles of destroyed toggles can stay in the list until the next prune, so its size is not
    // the answer.
    return static_cast<std::size_t>(
        std::count_if(_toggles.begin(), _toggles.end(),
                      [](const Handle<Toggle>& member) { return member.IsAlive(); }));
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(_toggles.begin(), _toggles.end(),
                       [](const Handle<Toggle>& member) { return member && member->IsOn(); });
}

bool ToggleGroup::AnyOtherOn(const Toggle& toggle) const {
    return std::any_of(_toggles.begin(), _toggles.end(), [&](const Handle<Toggle>& member) {
        return member && member.Get() != &toggle && member->IsOn();
    });
}

std::vector<Handle<Toggle>> ToggleGroup::ActiveToggles() const {
    std::vector<Handle<Toggle>> on;
    for (const Handle<Toggle>& member : _toggles) {
        if (member && member->IsOn()) {
            on.push_back(member);
        }
    }
    return on;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // A snapshot: the callbacks of the toggles switched off may change the group.
    const std::vector<Handle<Toggle>> members = _toggles;
    for (const Handle<Toggle>& member : members) {
        // Checked anew for each member, since an earlier callback may have destroyed it or
        // switched it off.
        if (member && member.Get() != &toggle && member->IsOn()) {
            // Not refused by the group's rule: the toggle that went on already reads as on, so
            // AnyOtherOn finds it.
            member->Set(false, sendCallback);
        }
    }
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = _allowSwitchOff;
    // Lifted for the loop, as Toggle::Set would otherwise refuse to switch off the last one.
    _allowSwitchOff = true;
    const std::vector<Handle<Toggle>> members = _toggles;
    for (const Handle<Toggle>& member : members) {
        if (member) {
            member->Set(false, sendCallback);
        }
    }
    _allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    // Leaves only live handles, so front() can be dereferenced below.
    Prune();
    if (!_allowSwitchOff && !AnyTogglesOn() && !_toggles.empty()) {
        _toggles.front()->SetIsOn(true);
    }
    // Applies even when switching off is allowed: with the second and third members on, the second
    // stays on.
    const std::vector<Handle<Toggle>> on = ActiveToggles();
    if (on.size() > 1) {
        NotifyToggleOn(*on.front(), true);
    }
}

}  // namespace Engine::UI
