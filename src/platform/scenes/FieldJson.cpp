/*
 * Reads and writes the field values that need more than a plain JSON conversion: fixed-length
 * number lists, named integers, shared resources, gradients, object references and event
 * listeners. Readers report a problem to the SceneReadContext and return, so one bad field does
 * not stop the rest of the file. Listeners are read in two stages: their shape is checked at once,
 * and their targets are looked up in a call queued with Later, when the objects exist. The writers
 * put out the same shapes, except that values made by code are only described in words.
 */
#include "platform/scenes/FieldJson.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenes/ComponentTypes.h"
#include "platform/scenes/ReportedProblems.h"
#include "platform/scenes/SceneFile.h"
#include "platform/ui/Gradient.h"
#include "platform/ui/Sprite.h"

namespace Engine {

// Fills `values` only when json is an array of exactly `count` numbers. On false the first entries
// may already be overwritten: for [1, 1e39] values[0] is 1 before the second number fails. Callers
// therefore read into a local array and copy it on true.
bool ReadNumbers(const JsonValue& json, float* values, std::size_t count, std::string_view what,
                 SceneReadContext& context) {
    const bool array = json.GetKind() == JsonValue::Kind::Array;
    if (!array || json.Elements().size() != count ||
        !std::all_of(json.Elements().begin(), json.Elements().end(),
                     [](const JsonValue& e) { return e.AsNumber().has_value(); })) {
        // One message serves both a wrong length and a wrong element: [1, 2] for a Vector3 gives
        // "expected [x, y, z], found an array of 2 elements or with something other than numbers".
        context.Error("expected " + std::string(what) + ", found " +
                      (array ? "an array of " + std::to_string(json.Elements().size()) +
                                   " elements or with something other than numbers"
                             : std::string(json.KindName())));
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        // The number can be dereferenced unchecked because the test above has found one in each
        // element. Only its range is still open.
        const std::optional<float> number = FloatInRange(*json.Elements()[i].AsNumber());
        if (!number) {
            context.Error("expected " + std::string(what) +
                          " with numbers in the range of a float");
            return false;
        }
        values[i] = *number;
    }
    return true;
}

// Accepts names only, so a bare number is an error even when it equals a valid value. The result
// is 64 bits wide; ReadNamedValue narrows it to the field's own type.
std::optional<std::int64_t> ReadNamedNumber(const JsonValue& json, const NumberNames& names,
                                            SceneReadContext& context) {
    const std::string* name = json.AsString();
    if (name == nullptr) {
        context.Error("expected the name of a " + std::string(names.typeName) + " (one of " +
                      names.List() + "), found " + std::string(json.KindName()));
        return std::nullopt;
    }
    const std::optional<std::int64_t> value = names.ValueOf(*name);
    if (!value) {
        context.Error("unknown " + std::string(names.typeName) + " '" + *name + "' (one of " +
                      names.List() + ")");
    }
    return value;
}

void WriteNamedNumber(SceneWriteContext& context, std::int64_t value, const NumberNames& names) {
    // An empty name is the sign that the value has none.
    if (const std::string_view name = names.NameOf(value); !name.empty()) {
        context.Text().String(name);
    } else {
        // The number passes through a double, which is exact for whole numbers up to 2^53.
        context.Text().Number(static_cast<double>(value));
    }
}

// Call this after the fields have been visited. _known starts with the reserved names and grows
// with each Field call, whether or not the member is present, so an earlier call would report
// valid members as unknown.
void FieldReader::ReportUnknown() const {
    _context.ReportUnknownFields(_object, _known);
}

// Null clears the field, and a value of the wrong kind leaves it as it was. A path replaces it
// with the result of Load, so a failed load leaves the field null and not at its former
// controller.
void ReadSpecialValue(const JsonValue& json, std::shared_ptr<const AnimatorController>& value,
                      SceneReadContext& context) {
    if (json.GetKind() == JsonValue::Kind::Null) {
        value.reset();
        return;
    }
    const std::string* path = json.AsString();
    if (path == nullptr) {
        context.TypeError("the path of an animator file", json);
        return;
    }
    std::string error;
    value = AnimatorController::Load(*path, error);
    if (value) {
        return;
    }
    // The animator then plays nothing, as an optional machine that fails stands still; the
    // problem stays with it, so that a component that cannot do without its machine stops the
    // start with it (SceneNeeds.h), and the line names the scene file and the field as well as
    // the machine's file.
    const std::string problem = context.Describe(error);
    // The cast gives null when the component being read is no Animator or there is none; the
    // problem is then only logged.
    if (auto* animator = dynamic_cast<Animator*>(context.ComponentBeingRead())) {
        animator->SetControllerProblem(problem);
    }
    // A failed load goes to the log and not to context.Error, unlike a wrong kind above. First is
    // asked with the whole text, so the same failure at another field counts as a different
    // problem.
    if (context.GetWorld().Service<ReportedProblems>().First(problem)) {
        Log::Error(problem);
    }
}

namespace {
// Only reports. The callers empty their pointer whatever was found.
void OnlyNull(const JsonValue& json, std::string_view what, SceneReadContext& context) {
    if (json.GetKind() != JsonValue::Kind::Null) {
        context.Error(std::string(what) + " are set by code, not by scene files: write null");
    }
}
}  // namespace

// A text such as "sprite coin", as the writer puts out for a set sprite, is an error here and
// leaves the field null.
void ReadSpecialValue(const JsonValue& json, std::shared_ptr<const UI::Sprite>& value,
                      SceneReadContext& context) {
    OnlyNull(json, "sprites", context);
    value.reset();
}

void ReadSpecialValue(const JsonValue& json, std::shared_ptr<Mesh>& value,
                      SceneReadContext& context) {
    OnlyNull(json, "meshes", context);
    value.reset();
}

namespace {

// The keys of a gradient as records, for the field reader.
struct ColorKey {
    // Read through ReadValue, so a key takes its colour as [r, g, b, a] or by name.
    Color color;
    float time = 0.0f;
    template <class V>
    void Fields(V& v) {
        v.Field("color", color);
        v.Field("time", time);
    }
};
struct AlphaKey {
    // A key that leaves out its alpha is opaque.
    float alpha = 1.0f;
    float time = 0.0f;
    template <class V>
    void Fields(V& v) {
        v.Field("alpha", alpha);
        v.Field("time", time);
    }
};
// Holds references, so that visiting the fields fills the caller's own lists. The member names
// must stay the same as those the gradient's writer puts out.
struct GradientKeys {
    std::vector<ColorKey>& colors;
    std::vector<AlphaKey>& alphas;
    bool& fixed;
    template <class V>
    void Fields(V& v) {
        v.Field("colorKeys", colors);
        v.Field("alphaKeys", alphas);
        v.Field("fixed", fixed);
    }
};

}  // namespace

// Replaces the whole gradient and does not merge with the old one: what the object leaves out
// becomes an empty list or blending. For {"colorKeys": [{"color": [1, 0, 0, 1]}], "fixed": true}
// SetKeys gets one red key at time 0 and no alpha keys, and the mode is Fixed.
void ReadSpecialValue(const JsonValue& json, UI::Gradient& value, SceneReadContext& context) {
    if (json.GetKind() != JsonValue::Kind::Object) {
        context.TypeError("an object with colorKeys and alphaKeys", json);
        return;
    }
    // Locals are enough here because no key holds a handle or an event, whose reading would be put
    // off until after this function returns.
    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;
    bool fixed = false;
    GradientKeys keys{colorKeys, alphaKeys, fixed};
    FieldReader reader(json, context);
    keys.Fields(reader);
    reader.ReportUnknown();
    std::vector<UI::GradientColorKey> colors;
    for (const ColorKey& key : colorKeys) {
        colors.push_back({key.color, key.time});
    }
    std::vector<UI::GradientAlphaKey> alphas;
    for (const AlphaKey& key : alphaKeys) {
        alphas.push_back({key.alpha, key.time});
    }
    value.SetKeys(std::move(colors), std::move(alphas));
    value.SetMode(fixed ? UI::GradientMode::Fixed : UI::GradientMode::Blend);
}

void WriteSpecialValue(SceneWriteContext& context,
                       const std::shared_ptr<const AnimatorController>& value) {
    if (value) {
        // The reader hands this text to AnimatorController::Load as a path.
        context.Text().String(value->SourceName());
    } else {
        context.Text().Null();
    }
}

void WriteSpecialValue(SceneWriteContext& context, const std::shared_ptr<const UI::Sprite>& value) {
    // Sprites come from code: a dump names them, a file cannot set them.
    if (value) {
        context.Text().String("sprite " + value->name);
    } else {
        context.Text().Null();
    }
}

void WriteSpecialValue(SceneWriteContext& context, const std::shared_ptr<Mesh>& value) {
    if (value) {
        context.Text().String("a mesh made by code");
    } else {
        context.Text().Null();
    }
}

void WriteSpecialValue(SceneWriteContext& context, const UI::Gradient& value) {
    JsonText& text = context.Text();
    text.BeginObject();
    text.Name("colorKeys");
    text.BeginArray();
    for (const UI::GradientColorKey& key : value.ColorKeys()) {
        text.BeginObject();
        text.Name("color");
        // Writes the four numbers, also for a colour that the file gave by name.
        WriteValue(context, key.color);
        text.Name("time");
        text.Float(key.time);
        text.EndObject();
    }
    text.EndArray();
    text.Name("alphaKeys");
    text.BeginArray();
    for (const UI::GradientAlphaKey& key : value.AlphaKeys()) {
        text.BeginObject();
        text.Name("alpha");
        text.Float(key.alpha);
        text.Name("time");
        text.Float(key.time);
        text.EndObject();
    }
    text.EndArray();
    text.Name("fixed");
    // A mode other than Fixed becomes false, which reads back as Blend.
    text.Boolean(value.Mode() == UI::GradientMode::Fixed);
    text.EndObject();
}

// Json null is a valid empty reference and gives no error, so a null result alone does not tell a
// caller that something went wrong.
SceneObject* ResolveReference(const JsonValue& json, SceneReadContext& context) {
    if (json.GetKind() == JsonValue::Kind::Null) {
        return nullptr;
    }
    if (const std::string* path = json.AsString()) {
        return context.Resolve(*path);
    }
    const JsonValue* file = json.Member("file");
    if (json.GetKind() != JsonValue::Kind::Object || file == nullptr ||
        file->AsString() == nullptr) {
        context.TypeError("a path or {\"file\": ...}", json);
        return nullptr;
    }
    static constexpr std::string_view Known[] = {"file", "path"};
    context.ReportUnknownFields(json, Known);
    std::vector<std::string> errors;
    SceneObject* root = LoadTemplateFile(context.GetWorld(), *file->AsString(), errors);
    // The template file's errors name that file and stand as they are.
    for (std::string& error : errors) {
        context.AddError(std::move(error));
    }
    const JsonValue* inside = json.Member("path");
    // Without "path" the reference means the template's root. If the load failed, its errors are
    // already added, and looking further would only report the same trouble twice.
    if (root == nullptr || inside == nullptr) {
        return root;
    }
    const std::string* path = inside->AsString();
    // Searched from the template's root, not from the file being read: {"file": "scenes/x.json",
    // "path": "Panel/PlayButton"} finds the button inside x.json. A "path" that is not a string
    // ends in the same error as one that names nothing.
    SceneObject* found = path != nullptr ? root->Find(*path) : nullptr;
    if (found == nullptr) {
        context.Push("path");
        context.Error("names no object of " + *file->AsString());
        context.Pop();
    }
    return found;
}

// A malformed entry is reported and skipped, and the others are still bound. `bind` runs later, so
// whatever it refers to, such as the event field, must stay in place until the queued calls have
// run.
void ReadBoundListeners(const JsonValue& json, SceneReadContext& context,
                        const std::function<void(Handle<Component>, BoundOperation)>& bind) {
    if (json.GetKind() != JsonValue::Kind::Array) {
        context.TypeError("an array of listeners", json);
        return;
    }
    for (std::size_t i = 0; i < json.Elements().size(); ++i) {
        const JsonValue& listener = json.Elements()[i];
        // Each way out of the loop body needs its own Pop, or later errors would name the wrong
        // place.
        context.Push(i);
        const JsonValue* target = listener.Member("target");
        const JsonValue* operation = listener.Member("operation");
        if (listener.GetKind() != JsonValue::Kind::Object || target == nullptr ||
            operation == nullptr || operation->AsString() == nullptr) {
            context.TypeError("{\"target\": path, \"operation\": name}", listener);
            context.Pop();
            continue;
        }
        // Used only to find stray members: both names are reserved and no field is visited, so
        // {"target": "A", "operation": "Play", "delay": 1} reports "delay".
        FieldReader names(listener, context, {"target", "operation"});
        names.ReportUnknown();
        // Bound in order once the targets exist, so that the listeners keep the file's order.
        context.Later([target, operation, &context, bind] {
            // The queued call holds pointers into the JSON and a reference to the context, so both
            // must outlive it. `bind` is copied, since the caller's function object may be a
            // temporary.
            SceneObject* object = ResolveReference(*target, context);
            if (object == nullptr) {
                // Either a null target, which silently binds nothing, or a bad reference that
                // ResolveReference has reported.
                return;
            }
            const std::string& name = *operation->AsString();
            // The first component in the object's order that has the operation takes the listener,
            // even if a later one has an operation of the same name. Components without a
            // registered type are passed over.
            for (std::size_t c = 0; c < object->ComponentCount(); ++c) {
                Component& component = object->ComponentAt(c);
                if (const ComponentType* type = ComponentTypes::Find(component)) {
                    if (const BoundOperation call = type->FindOperation(name)) {
                        bind(Handle<Component>(&component), call);
                        return;
                    }
                }
            }
            context.Error("no component of '" + object->Name() + "' has an operation '" + name +
                          "' that listeners may be bound to");
        });
        context.Pop();
    }
}

// An empty receiver is allowed: its target is then written as a null reference.
void WriteBoundListener(SceneWriteContext& context, Handle<Component> receiver,
                        BoundOperation operation) {
    JsonText& text = context.Text();
    text.BeginObject();
    text.Name("target");
    context.WriteReference(receiver ? &receiver->Owner() : nullptr);
    text.Name("operation");
    // The name is looked up by the receiver's type. It stays empty if the receiver is gone, its
    // type is not registered or the type has no name for the operation, and a fixed phrase is
    // written instead.
    const ComponentType* type = receiver ? ComponentTypes::Find(*receiver) : nullptr;
    const std::string_view name = type != nullptr ? type->OperationName(operation) : "";
    text.String(name.empty() ? "an operation bound by code" : name);
    text.EndObject();
}

}  // namespace Engine
