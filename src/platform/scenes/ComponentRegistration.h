#pragma once

#include <concepts>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/FieldCopy.h"
#include "platform/core/SceneObject.h"
#include "platform/scenes/ComponentTypes.h"
#include "platform/scenes/FieldJson.h"

namespace Engine {

// Makes T known to scene files under `name`: read, written and printed from its field list.
// Each layer registers its own components (RegisterEngineComponents and the like) before the
// first file is read.
template <class T>
void RegisterComponent(std::string name) {
    ComponentType type;
    type.name = std::move(name);
    type.type = typeid(T);
    type.add = [](SceneObject& object) -> Component& { return object.AddComponent<T>(); };
    type.read = [](Component& component, const JsonValue& fields, SceneReadContext& context) {
        FieldReader reader(fields, context, {"type", "enabled"});
        VisitFields(static_cast<T&>(component), reader);
        reader.ReportUnknown();
    };
    type.write = [](Component& component, SceneWriteContext& context, bool skipDefaults) {
        if (!skipDefaults) {
            FieldWriter writer(context, nullptr, context.GetWorld());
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
        FieldWriter writer(context, &addresses, context.GetWorld());
        VisitFields(static_cast<T&>(component), writer);
    };
    if constexpr (requires(T & component) {
                      { component.BindAnimator() } -> std::same_as<std::vector<std::string>>;
                  }) {
        type.bindAnimator = [](Component& component) {
            return static_cast<T&>(component).BindAnimator();
        };
    }
    ComponentTypes::Add(std::move(type));
}

template <class T>
struct MemberOf;
template <class Receiver>
struct MemberOf<void (Receiver::*)()> {
    using Type = Receiver;
};

// Lets listeners in scene files call `Member` (an operation without arguments) under `name`. The
// component type must be registered first.
template <auto Member>
void RegisterOperation(std::string name) {
    using Receiver = typename MemberOf<decltype(Member)>::Type;
    if (ComponentType* type = ComponentTypes::FindMutable(typeid(Receiver))) {
        type->operations.emplace_back(std::move(name), &CallBound<Member, Receiver>);
    }
}

}  // namespace Engine
