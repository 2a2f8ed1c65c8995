#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/CloneMap.h"
#include "platform/core/Fields.h"

namespace Engine {

// Walks the field list of `object` with `visitor`: the fields of its bases first (see Fields.h),
// then its own. Records, which have no bases in this sense, just give their Fields.
template <class T, class V>
void VisitFields(T& object, V& visitor) {
    if constexpr (requires { typename T::FieldParent; }) {
        using Parent = typename T::FieldParent;
        if constexpr (!std::is_void_v<Parent>) {
            VisitFields(static_cast<Parent&>(object), visitor);
        }
        if constexpr (DeclaresOwnFields<T, V>) {
            object.T::template Fields<V>(visitor);
        }
    } else {
        object.Fields(visitor);
    }
}

template <class T>
void CopyFields(T& to, const T& from);

// Copies one field from the original of a template to its copy.
template <class T>
void CopyField(T& to, const T& from) {
    if constexpr (EventField<T>) {
        to.CopyBoundListenersFrom(from);
    } else if constexpr (FieldRecord<T>) {
        CopyFields(to, from);
    } else if constexpr (IsRecordListType<T>::value) {
        to.resize(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) {
            CopyFields(to[i], from[i]);
        }
    } else {
        to = from;
    }
}

// The original's fields in list order, so that the copy's walk of the same list finds each one.
// One stack for all copies: a record inside a component pushes its own fields above the
// component's and takes them off again, so nothing is allocated once the stack has grown.
// Everything runs on the main thread.
inline std::vector<const void*> fieldAddressStack;

class FieldAddressCollector {
public:
    template <class T>
    void Field(const char* /*name*/, T& member) {
        fieldAddressStack.push_back(&member);
    }
};

class FieldCopier {
public:
    explicit FieldCopier(std::size_t first) : _next(first) {}
    template <class T>
    void Field(const char* /*name*/, T& member) {
        // The same type visits the same list, so the n-th address is a T as well. By index: a
        // record's copy grows the stack.
        CopyField(member, *static_cast<const T*>(fieldAddressStack[_next++]));
    }

private:
    std::size_t _next;
};

template <class T>
void CopyFields(T& to, const T& from) {
    const std::size_t first = fieldAddressStack.size();
    FieldAddressCollector collector;
    // The collector only takes addresses; the walk needs a non-const object to share its code
    // with the visitors that write.
    VisitFields(const_cast<T&>(from), collector);
    FieldCopier copier(first);
    VisitFields(to, copier);
    fieldAddressStack.resize(first);
}

// Points every handle field of a copy that names a part of the template at the matching part of
// the copy; handles to anything outside the template stay as they are.
class HandleRepointer {
public:
    explicit HandleRepointer(const CloneMap& map) : _map(map) {}
    template <class T>
    void Field(const char* /*name*/, T& member) {
        if constexpr (IsHandleType<T>::value) {
            _map.Remap(member);
        } else if constexpr (IsHandleListType<T>::value) {
            _map.RemapAll(member);
        } else if constexpr (EventField<T>) {
            member.RepointBoundListeners(_map);
        } else if constexpr (FieldRecord<T>) {
            VisitFields(member, *this);
        } else if constexpr (IsRecordListType<T>::value) {
            for (auto& record : member) {
                VisitFields(record, *this);
            }
        }
    }

private:
    const CloneMap& _map;
};

}  // namespace Engine
