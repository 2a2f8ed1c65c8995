#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Event.h"
#include "platform/core/Fields.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "platform/resources/JsonFieldChecks.h"
#include "platform/resources/JsonValue.h"
#include "platform/scenes/ComponentTypes.h"
#include "platform/scenes/SceneReadContext.h"
#include "platform/scenes/SceneWriteContext.h"

namespace Engine {

class AnimatorController;
class Mesh;
namespace UI {
struct Sprite;
class Gradient;
}  // namespace UI

// How each kind of field value reads from and writes to a scene file:
// - booleans, numbers and strings as themselves; an enumeration by the name of its value (see
//   EnumNames.h), and an integer field that its type's registration names (window ids) the same;
// - Vector2 and Vector3 as [x, y] and [x, y, z]; a Color as [r, g, b, a] or a colour's name;
// - a handle as the path of its object inside the file ("Panel/PlayButton"; "." the root), or
//   {"file": "scenes/x.json"} for a template read from a file; a handle to a component names the
//   object, and the object's first component of the handle's type is taken;
// - an event as the list of its bound listeners, [{"target": path, "operation": name}];
// - a record as an object of its fields, a list as an array, an optional value as null or a value;
// - an animator controller as the path of its file; a shared record as an object.

// The few kinds that need more than the layers they come from (see FieldJson.cpp).
void ReadSpecialValue(const JsonValue& json, std::shared_ptr<const AnimatorController>& value,
                      SceneReadContext& context);
void ReadSpecialValue(const JsonValue& json, std::shared_ptr<const UI::Sprite>& value,
                      SceneReadContext& context);
void ReadSpecialValue(const JsonValue& json, std::shared_ptr<Mesh>& value,
                      SceneReadContext& context);
void ReadSpecialValue(const JsonValue& json, UI::Gradient& value, SceneReadContext& context);
void WriteSpecialValue(SceneWriteContext& context,
                       const std::shared_ptr<const AnimatorController>& value);
void WriteSpecialValue(SceneWriteContext& context, const std::shared_ptr<const UI::Sprite>& value);
void WriteSpecialValue(SceneWriteContext& context, const std::shared_ptr<Mesh>& value);
void WriteSpecialValue(SceneWriteContext& context, const UI::Gradient& value);

// The object a reference names, resolved once every object of the file exists: a path, or
// {"file": ..., "path": ...}. Null on a bad reference, with the error reported.
SceneObject* ResolveReference(const JsonValue& json, SceneReadContext& context);
// Binds the listeners of an event's array, each {"target": path, "operation": name}.
void ReadBoundListeners(const JsonValue& json, SceneReadContext& context,
                        const std::function<void(Handle<Component>, BoundOperation)>& bind);
void WriteBoundListener(SceneWriteContext& context, Handle<Component> receiver,
                        BoundOperation operation);

template <class T>
struct IsStdVector : std::false_type {};
template <class T>
struct IsStdVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsStdOptional : std::false_type {};
template <class T>
struct IsStdOptional<std::optional<T>> : std::true_type {};
template <class T>
struct SharedRecord : std::false_type {};
template <FieldRecord T>
struct SharedRecord<std::shared_ptr<const T>> : std::true_type {};

class FieldReader;
class FieldWriter;

// The names a component's integer field goes by (see ComponentTypes::FieldNames); null for a
// field of another kind, or without an owner.
template <class T>
const NumberNames* NamesOf(const Component* owner, std::string_view field) {
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>) {
        return owner != nullptr ? ComponentTypes::FieldNames(*owner, field) : nullptr;
    } else {
        return nullptr;
    }
}

template <class T>
void ReadValue(const JsonValue& json, T& value, SceneReadContext& context);
template <class T>
void WriteValue(SceneWriteContext& context, const T& value);

bool ReadNumbers(const JsonValue& json, float* values, std::size_t count, std::string_view what,
                 SceneReadContext& context);
// A value given by one of `names`; nothing, with the error said, for an unknown name or anything
// but a name.
std::optional<std::int64_t> ReadNamedNumber(const JsonValue& json, const NumberNames& names,
                                            SceneReadContext& context);
// The value's name; the number itself for a value without one (set by code), which a file then
// cannot give back.
void WriteNamedNumber(SceneWriteContext& context, std::int64_t value, const NumberNames& names);

template <class T>
void ReadNamedValue(const JsonValue& json, T& value, const NumberNames& names,
                    SceneReadContext& context) {
    const std::optional<std::int64_t> read = ReadNamedNumber(json, names, context);
    if (!read) {
        return;
    }
    if constexpr (std::is_enum_v<T>) {
        value = static_cast<T>(*read);
    } else if (const std::optional<T> whole = WholeNumberAs<T>(static_cast<double>(*read))) {
        value = *whole;
    } else {
        context.Error("the value of '" + std::string(names.NameOf(*read)) + "' is out of range");
    }
}

// Whether a field of type T goes by name: an enumeration that says its names.
template <class T>
constexpr bool ReadByName() {
    if constexpr (std::is_enum_v<T>) {
        static_assert(NamedEnum<T> || NumberedEnum<T>,
                      "an enumeration in a field list declares its names (EnumNames.h)");
        return NamedEnum<T>;
    }
    return false;
}

// Reads the members of one JSON object into fields, by name; a member that names no field is an
// error, unless the owner of the object reads it itself (`reserved`).
class FieldReader {
public:
    // `owner`: the component whose fields these are, for the names of its integer fields.
    FieldReader(const JsonValue& object, SceneReadContext& context,
                std::vector<std::string_view> reserved = {}, const Component* owner = nullptr)
        : _object(object), _context(context), _known(std::move(reserved)), _owner(owner) {}

    template <class T>
    void Field(const char* name, T& member) {
        _known.emplace_back(name);
        if (const JsonValue* value = _object.Member(name)) {
            _context.Push(name);
            if (const NumberNames* names = NamesOf<T>(_owner, name)) {
                if constexpr (std::is_integral_v<T>) {
                    ReadNamedValue(*value, member, *names, _context);
                }
            } else {
                ReadValue(*value, member, _context);
            }
            _context.Pop();
        }
    }

    void ReportUnknown() const;

private:
    const JsonValue& _object;
    SceneReadContext& _context;
    std::vector<std::string_view> _known;
    const Component* _owner;
};

// Writes fields as members of the open object. With defaults to compare with (a new component
// of the same type, walked in the same order), only the fields whose text differs are written.
class FieldWriter {
public:
    FieldWriter(SceneWriteContext& context, const std::vector<const void*>* defaults, World& world,
                const Component* owner = nullptr)
        : _context(context), _defaults(defaults), _world(world), _owner(owner) {}

    template <class T>
    void Field(const char* name, T& member) {
        const NumberNames* names = NamesOf<T>(_owner, name);
        if (_defaults != nullptr) {
            const T& fallback = *static_cast<const T*>((*_defaults)[_next++]);
            SceneWriteContext mine(_world, nullptr);
            SceneWriteContext theirs(_world, nullptr);
            Write(mine, member, names);
            Write(theirs, fallback, names);
            if (mine.Text().Text() == theirs.Text().Text()) {
                return;
            }
        }
        _context.Text().Name(name);
        Write(_context, member, names);
    }

private:
    template <class T>
    static void Write(SceneWriteContext& context, const T& value,
                      [[maybe_unused]] const NumberNames* names) {
        if constexpr (std::is_integral_v<T>) {
            if (names != nullptr) {
                WriteNamedNumber(context, static_cast<std::int64_t>(value), *names);
                return;
            }
        }
        WriteValue(context, value);
    }

    SceneWriteContext& _context;
    const std::vector<const void*>* _defaults;
    World& _world;
    const Component* _owner;
    std::size_t _next = 0;
};

template <class T>
void ReadValue(const JsonValue& json, T& value, SceneReadContext& context) {
    if constexpr (std::is_same_v<T, bool>) {
        if (const auto read = json.AsBoolean()) {
            value = *read;
        } else {
            context.TypeError("a boolean", json);
        }
    } else if constexpr (ReadByName<T>()) {
        ReadNamedValue(json, value, NumberNamesOf<T>(), context);
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        using Number = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>,
                                                   std::type_identity<T>>::type;
        const auto read = json.AsNumber();
        const std::optional<Number> whole = read ? WholeNumberAs<Number>(*read) : std::nullopt;
        if (!whole) {
            context.TypeError("a whole number in range", json);
            return;
        }
        value = static_cast<T>(*whole);
    } else if constexpr (std::is_same_v<T, float>) {
        // Past a float's range the value would silently read as infinity.
        const auto read = json.AsNumber();
        if (!read) {
            context.TypeError("a number", json);
        } else if (const std::optional<float> number = FloatInRange(*read)) {
            value = *number;
        } else {
            context.TypeError("a number in the range of a float", json);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const auto read = json.AsNumber()) {
            value = static_cast<T>(*read);
        } else {
            context.TypeError("a number", json);
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* read = json.AsString()) {
            value = *read;
        } else {
            context.TypeError("a string", json);
        }
    } else if constexpr (std::is_same_v<T, Vector2>) {
        float numbers[2];
        if (ReadNumbers(json, numbers, 2, "[x, y]", context)) {
            value = {numbers[0], numbers[1]};
        }
    } else if constexpr (std::is_same_v<T, Vector3>) {
        float numbers[3];
        if (ReadNumbers(json, numbers, 3, "[x, y, z]", context)) {
            value = {numbers[0], numbers[1], numbers[2]};
        }
    } else if constexpr (std::is_same_v<T, Color>) {
        if (const std::string* name = json.AsString()) {
            if (const Color* named = context.FindColor(*name)) {
                value = *named;
            } else {
                context.Error("no colour is named '" + *name + "'");
            }
            return;
        }
        float numbers[4];
        if (ReadNumbers(json, numbers, 4, "[r, g, b, a] or a colour's name", context)) {
            value = {numbers[0], numbers[1], numbers[2], numbers[3]};
        }
    } else if constexpr (IsHandleType<T>::value) {
        context.Later([&value, &json, &context] {
            SceneObject* object = ResolveReference(json, context);
            if constexpr (std::is_same_v<typename T::Slot, SceneObject>) {
                value = object;
            } else if (object != nullptr) {
                using Target = std::remove_pointer_t<decltype(value.Get())>;
                value = object->GetComponent<Target>();
                if (!value) {
                    context.Error("'" + object->Name() + "' has no component of the field's type");
                }
            }
        });
    } else if constexpr (EventField<T>) {
        ReadBoundListeners(json, context,
                           [&value](Handle<Component> receiver, BoundOperation operation) {
                               value.Bind(receiver, operation);
                           });
    } else if constexpr (FieldRecord<T>) {
        if (json.GetKind() != JsonValue::Kind::Object) {
            context.TypeError("an object", json);
            return;
        }
        FieldReader reader(json, context);
        VisitFields(value, reader);
        reader.ReportUnknown();
    } else if constexpr (IsStdVector<T>::value) {
        if (json.GetKind() != JsonValue::Kind::Array) {
            context.TypeError("an array", json);
            return;
        }
        // Sized first: handles inside are resolved later and must not move.
        value.assign(json.Elements().size(), {});
        for (std::size_t i = 0; i < value.size(); ++i) {
            context.Push(i);
            ReadValue(json.Elements()[i], value[i], context);
            context.Pop();
        }
    } else if constexpr (IsStdOptional<T>::value) {
        if (json.GetKind() == JsonValue::Kind::Null) {
            value.reset();
            return;
        }
        typename T::value_type inner{};
        ReadValue(json, inner, context);
        value = inner;
    } else if constexpr (SharedRecord<T>::value) {
        auto record = std::make_shared<typename T::element_type>();
        ReadValue(json, const_cast<std::remove_const_t<typename T::element_type>&>(*record),
                  context);
        value = std::move(record);
    } else {
        ReadSpecialValue(json, value, context);
    }
}

template <class T>
void WriteValue(SceneWriteContext& context, const T& value) {
    JsonText& text = context.Text();
    if constexpr (std::is_same_v<T, bool>) {
        text.Boolean(value);
    } else if constexpr (ReadByName<T>()) {
        WriteNamedNumber(context, static_cast<std::int64_t>(value), NumberNamesOf<T>());
    } else if constexpr (std::is_enum_v<T>) {
        text.Number(static_cast<double>(static_cast<std::underlying_type_t<T>>(value)));
    } else if constexpr (std::is_integral_v<T>) {
        text.Number(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, float>) {
        text.Float(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        text.Number(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        text.String(value);
    } else if constexpr (std::is_same_v<T, Vector2>) {
        text.BeginInlineArray();
        text.Float(value.x);
        text.Float(value.y);
        text.EndArray();
    } else if constexpr (std::is_same_v<T, Vector3>) {
        text.BeginInlineArray();
        text.Float(value.x);
        text.Float(value.y);
        text.Float(value.z);
        text.EndArray();
    } else if constexpr (std::is_same_v<T, Color>) {
        text.BeginInlineArray();
        text.Float(value.r);
        text.Float(value.g);
        text.Float(value.b);
        text.Float(value.a);
        text.EndArray();
    } else if constexpr (IsHandleType<T>::value) {
        if constexpr (std::is_same_v<typename T::Slot, SceneObject>) {
            context.WriteReference(value.Get());
        } else {
            context.WriteReference(value ? &value->Owner() : nullptr);
        }
    } else if constexpr (EventField<T>) {
        text.BeginArray();
        value.ForEachBoundListener([&context](Handle<Component> receiver, BoundOperation call) {
            WriteBoundListener(context, receiver, call);
        });
        text.EndArray();
    } else if constexpr (FieldRecord<T>) {
        text.BeginObject();
        FieldWriter writer(context, nullptr, context.GetWorld());
        VisitFields(const_cast<T&>(value), writer);
        text.EndObject();
    } else if constexpr (IsStdVector<T>::value) {
        text.BeginArray();
        for (const auto& element : value) {
            WriteValue(context, element);
        }
        text.EndArray();
    } else if constexpr (IsStdOptional<T>::value) {
        if (value) {
            WriteValue(context, *value);
        } else {
            text.Null();
        }
    } else if constexpr (SharedRecord<T>::value) {
        if (value) {
            WriteValue(context, *value);
        } else {
            text.Null();
        }
    } else {
        WriteSpecialValue(context, value);
    }
}

}  // namespace Engine
