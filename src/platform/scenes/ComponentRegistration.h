#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/FieldCopy.h"
#include "platform/core/SceneObject.h"
#include "platform/scenes/ComponentTypes.h"
#include "platform/scenes/FieldJson.h"
#include "platform/scenes/NeedsCheck.h"

namespace Engine {

// Whether T has a member named BindAnimator of any kind or signature (overloads too): a class
// that has both T's and the probe's member makes the name ambiguous exactly then.
namespace Detail {
struct BindAnimatorProbe {
    int BindAnimator;
};
template <class T>
struct WithBindAnimatorProbe : T, BindAnimatorProbe {};
template <class T>
struct IsBindAnimatorSignature : std::false_type {};
template <class C>
struct IsBindAnimatorSignature<std::vector<std::string> (C::*)()> : std::true_type {};
}  // namespace Detail

template <class T>
concept DeclaresBindAnimator = !requires {
    &Detail::WithBindAnimatorProbe<T>::BindAnimator;
};

// The one form the start-up check calls (see AnimatorBinder.h):
// `std::vector<std::string> BindAnimator()`, not overloaded.
template <class T>
concept BindsAnimator = requires {
    &T::BindAnimator;
}
&&Detail::IsBindAnimatorSignature<decltype(&T::BindAnimator)>::value;

// Makes T known to scene files under `name`: read, written and printed from its field list.
// Registered once, by the program's one registration function; a name or type given twice
// throws DuplicateComponentType.
template <class T>
void RegisterComponent(std::string name) {
    // A BindAnimator of another form would be left out of the start-up check without a word.
    static_assert(!DeclaresBindAnimator<T> || BindsAnimator<T>,
                  "BindAnimator must be exactly `std::vector<std::string> BindAnimator()`");
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.add = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
    type.isA = [](const Component& component) {
        return dynamic_cast<const T*>(&component) != nullptr;
    };
    type.read = [](Component& component, const JsonValue& fields, SceneReadContext& context) {
        FieldReader reader(fields, context, {"type", "enabled"}, &component);
        VisitFields(static_cast<T&>(component), reader);
        reader.ReportUnknown();
    };
    type.write = [](Component& component, SceneWriteContext& context, bool skipDefaults) {
        if (!skipDefaults) {
            FieldWriter writer(context, nullptr, context.GetWorld(), &component);
            VisitFields(static_cast<T&>(component), writer);
            return;
        }
        // A new component's fields, in list order, to leave out what the file need not say.
        T defaults;
        const std::size_t first = fieldAddressStack.size();
        FieldAddressCollector collector;
        VisitFields(defaults, collector);
        const std::vector<const void*> addresses(
            fieldAddressStack.begin() + static_cast<std::ptrdiff_t>(first),
            fieldAddressStack.end());
        fieldAddressStack.resize(first);
        FieldWriter writer(context, &addresses, context.GetWorld(), &component);
        VisitFields(static_cast<T&>(component), writer);
    };
    // What it looks for first: without its partners, the names it binds are beside the point.
    if constexpr (DeclaresNeeds<T>) {
        type.checks.push_back({"Needs", [](Component& component, const CheckedScene& scene) {
                                   return CheckNeeds(static_cast<T&>(component), scene);
                               }});
    }
    if constexpr (BindsAnimator<T>) {
        type.checks.push_back({"BindAnimator", [](Component& component, const CheckedScene&) {
                                   return static_cast<T&>(component).BindAnimator();
                               }});
    }
    ComponentTypes::Add(std::move(type));
}

// T's entry in the registry; T must be registered already.
template <class T>
ComponentType& RegisteredType() {
    ComponentType* type = ComponentTypes::FindMutable(typeid(T));
    if (type == nullptr) {
        throw std::logic_error(std::string("a component type must be registered first: ") +
                               typeid(T).name());
    }
    return *type;
}

// A start-up check of every component of type T in a scene that is checked (CheckComponents).
template <class T>
void RegisterCheck(std::string name,
                   std::vector<std::string> (*check)(T& component, const CheckedScene& scene)) {
    RegisteredType<T>().checks.push_back(
        {std::move(name), [check](Component& component, const CheckedScene& scene) {
             return check(static_cast<T&>(component), scene);
         }});
}

// Names the values of T's integer field `field` (and of its subclasses') in scene files.
template <class T>
void RegisterFieldNames(std::string field, NumberNames names) {
    RegisteredType<T>().fieldNames.push_back({std::move(field), names});
}

template <class T>
struct MemberOf;
template <class Receiver>
struct MemberOf<void (Receiver::*)()> {
    using Type = Receiver;
};

// Lets listeners in scene files call `Member` (an operation without arguments) under `name`.
template <auto Member>
void RegisterOperation(std::string name) {
    using Receiver = typename MemberOf<decltype(Member)>::Type;
    RegisteredType<Receiver>().operations.emplace_back(std::move(name),
                                                       &CallBound<Member, Receiver>);
}

}  // namespace Engine
