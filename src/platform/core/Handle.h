#pragma once

#include <type_traits>
#include <typeinfo>

#include "platform/core/EmptyHandle.h"
#include "platform/core/ObjectId.h"
#include "platform/core/SlotTable.h"

namespace Engine {

class SceneObject;
class Component;

template <class T>
using HandleSlotType =
    std::conditional_t<std::is_same_v<std::remove_const_t<T>, SceneObject>, SceneObject, Component>;

// A reference to a scene object or a component that reads as empty once its target is destroyed.
// The scene owns objects and objects own components; everyone else keeps one of these.
template <class T>
class Handle {
public:
    using Slot = HandleSlotType<T>;

    constexpr Handle() = default;
    constexpr Handle(std::nullptr_t) {}
    // NOLINTNEXTLINE(google-explicit-constructor): a live object is a valid handle
    Handle(T* target) : _id(target != nullptr ? target->Id() : ObjectId{}) {}
    Handle(T& target) : Handle(&target) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : _id(other.Id()) {}  // NOLINT(google-explicit-constructor)

    static Handle FromId(ObjectId id) {
        Handle handle;
        handle._id = id;
        return handle;
    }

    T* Get() const { return static_cast<T*>(SlotTable<Slot>::Instance().Resolve(_id)); }
    // Following an empty handle is a fault of the caller. Debug and sanitizer builds stop there
    // with the handle's type and id; release builds pay nothing for the check.
    T* operator->() const { return Followed(); }
    T& operator*() const { return *Followed(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }

    // The typed view of the same target, empty when the target is not a U.
    template <class U>
    Handle<U> As() const {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    ObjectId Id() const { return _id; }
    void Reset() { _id = {}; }

    // Two handles are equal when they name the same target; two empty handles are equal, and a
    // handle to a destroyed target equals an empty one.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return Get() == nullptr ? other.Get() == nullptr : _id == other.Id();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    T* Followed() const {
        T* target = Get();
#ifndef NDEBUG
        if (target == nullptr) {
            FollowedEmptyHandle(typeid(T), _id);
        }
#endif
        return target;
    }

    ObjectId _id{};
};

}  // namespace Engine
