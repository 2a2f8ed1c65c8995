/*
 * Ties a component to its owner's world, which is told of enabling changes and runs its routines
 * under the component's id. The id exists from construction, while the owner starts out null.
 * Destruction undoes the registrations.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentIndex.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/SlotTable.h"
#include "platform/core/World.h"

namespace Engine {

Component::Component() : _id(SlotTable<Component>::Instance().Add(this)) {}

Component::~Component() {
    // A _liveIndex of -1, the initial value, skips this, since the world is reached only through
    // the owner.
    if (_liveIndex >= 0 && _owner != nullptr) {
        _owner->GetWorld().RemoveFromLive(*this);
    }
    ComponentIndex::Remove(*this);
    SlotTable<Component>::Instance().Remove(_id);
}

// Needs an owner, as do the three getters below: none tests for null.
Handle<SceneObject> Component::OwnerHandle() const {
    return _owner->Self();
}
const std::string& Component::Name() const {
    return _owner->Name();
}
Transform& Component::GetTransform() const {
    return _owner->GetTransform();
}
World& Component::GetWorld() const {
    return _owner->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Until _awoken is set, only the flag changes.
    if (_owner != nullptr && _awoken) {
        _owner->GetWorld().ApplyActivation(*this);
    }
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && !_destroying && _owner != nullptr && _owner->ActiveInHierarchy();
}

void Component::StartRoutine(Routine routine) {
    // _enabled isn't tested, so a disabled component on an active object can still start routines.
    if (_owner == nullptr || !_owner->ActiveInHierarchy() || _destroying) {
        Log::Warning("Routine couldn't be started because the object '" +
                     (_owner != nullptr ? _owner->Name() : std::string()) + "' is inactive");
        return;
    }
    _owner->GetWorld().Routines().Start(_id, std::move(routine));
}

void Component::StopAllRoutines() {
    if (_owner != nullptr) {
        _owner->GetWorld().Routines().StopAll(_id);
    }
}

}  // namespace Engine
