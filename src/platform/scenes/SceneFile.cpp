/*
 * Turns JSON scene files into objects and components, and writes objects back as JSON of the same
 * shape. Each file is read by a FileReader of its own: it opens the document, takes in the
 * colours, creates the objects from the top down with their components and includes, and ends with
 * Finish, which runs the deferred work and hands back the problems. Problems are collected as
 * text, so a bad entry does not keep the entries after it from being read. Parsed asset files are
 * kept and shared between reads. Writing walks the object tree with WriteObject and leaves out
 * values that reading would supply anyway.
 */
#include "platform/scenes/SceneFile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/AssetCache.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "platform/resources/JsonReader.h"
#include "platform/scenes/ComponentChecks.h"
#include "platform/scenes/ComponentTypes.h"
#include "platform/scenes/FieldJson.h"
#include "platform/ui/RectTransform.h"

namespace Engine {
namespace {

struct NamedAnchor {
    std::string_view name;
    Vector2 min;
    Vector2 max;
};

// Both directions use this table: ReadLayout turns a name into its two corners, and WriteLayout
// turns corners back into a name. Y grows upwards, so "top" has y = 1. The two corners are equal
// in each row but "stretch", which spans the whole parent. The writer takes the first row that
// matches, so two rows with the same corners would make the later name unwritable.
constexpr std::array<NamedAnchor, 10> Anchors{{
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},
    {"top", {0.5f, 1.0f}, {0.5f, 1.0f}},
    {"bottom", {0.5f, 0.0f}, {0.5f, 0.0f}},
    {"left", {0.0f, 0.5f}, {0.0f, 0.5f}},
    {"right", {1.0f, 0.5f}, {1.0f, 0.5f}},
    {"top-left", {0.0f, 1.0f}, {0.0f, 1.0f}},
    {"top-right", {1.0f, 1.0f}, {1.0f, 1.0f}},
    {"bottom-left", {0.0f, 0.0f}, {0.0f, 0.0f}},
    {"bottom-right", {1.0f, 0.0f}, {1.0f, 0.0f}},
    {"stretch", {0.0f, 0.0f}, {1.0f, 1.0f}},
}};

// The layout block of an object, read into the setters in the order code would call them, so that
// the object's transform is placed as well.
struct Layout {
    std::optional<std::string> anchorName;
    std::optional<Vector2> anchor;
    // An empty optional means that the file did not give the field, which ReadLayout must tell
    // apart from a given zero.
    std::optional<Vector2> anchorMin;
    std::optional<Vector2> anchorMax;
    std::optional<Vector2> pivot;
    std::optional<Vector2> position;
    std::optional<Vector2> size;

    template <class V>
    void Fields(V& v) {
        v.Field("anchorMin", anchorMin);
        v.Field("anchorMax", anchorMax);
        v.Field("pivot", pivot);
        v.Field("position", position);
        v.Field("size", size);
    }
};

// Reads a layout block onto the object's RectTransform. Anchors, pivot and size that the file
// leaves out keep the values the transform has; a position left out becomes zero.
void ReadLayout(const JsonValue& json, SceneObject& object, SceneReadContext& context) {
    if (json.GetKind() != JsonValue::Kind::Object) {
        context.TypeError("an object", json);
        return;
    }
    Layout layout;
    // Fields does not visit "anchor", because it may be either a name or a point and is read by
    // hand below, so the reader is told of it here.
    FieldReader reader(json, context, {"anchor"});
    layout.Fields(reader);
    reader.ReportUnknown();
    UI::RectTransform& rect = UI::RectTransform::Of(object);
    // Each corner falls back on its own: a file that gives only anchorMin keeps the transform's
    // present anchorMax.
    Vector2 min = layout.anchorMin.value_or(rect.AnchorMin());
    Vector2 max = layout.anchorMax.value_or(rect.AnchorMax());
    if (const JsonValue* anchor = json.Member("anchor")) {
        context.Push("anchor");
        if (layout.anchorMin || layout.anchorMax) {
            // After this error, and after an unknown name below, min and max stay as set above, so
            // the layout is still applied.
            context.Error("give anchor, or anchorMin and anchorMax, not both");
        } else if (const std::string* name = anchor->AsString()) {
            const auto found = std::find_if(Anchors.begin(), Anchors.end(),
                                            [&](const NamedAnchor& a) { return a.name == *name; });
            if (found == Anchors.end()) {
                context.Error("no anchor is named '" + *name + "'");
            } else {
                min = found->min;
                max = found->max;
            }
        } else {
            // A point puts both corners in the same place: [0.5, 1] means the same as "top".
            Vector2 point;
            ReadValue(*anchor, point, context);
            min = max = point;
        }
        context.Pop();
    }
    rect.SetAnchors(min, max);
    rect.SetPivot(layout.pivot.value_or(rect.Pivot()));
    rect.SetSizeDelta(layout.size.value_or(rect.SizeDelta()));
    // Position is set last, once the anchors, pivot and size it is measured against are in place.
    rect.SetAnchoredPosition(layout.position.value_or(Vector2::Zero()));
}

// Scene files as read, by asset path: they do not change while the game runs, and scene 0 is read
// afresh for every fight. A file that cannot be read or parsed is not kept.
std::shared_ptr<const JsonValue> ParsedAsset(std::string_view path, std::string& error) {
    // One cache serves all worlds of the process. Its documents are shared as const, and a caller
    // must hold the returned pointer for as long as it uses values inside the document.
    static AssetCache<JsonValue> parsed;
    if (std::shared_ptr<const JsonValue> kept = parsed.Find(path)) {
        return kept;
    }
    AssetText file = Assets::Read(path);
    if (!file.text) {
        // A failure leaves nothing in the cache, so the next request for this path tries the file
        // again.
        error = std::move(file.error);
        return nullptr;
    }
    JsonReadResult read = ReadJson(*file.text, path);
    if (!read.document) {
        error = read.error;
        return nullptr;
    }
    auto document = std::make_shared<const JsonValue>(std::move(*read.document));
    parsed.Keep(path, document);
    return document;
}

// Files an include may nest: deeper chains are refused rather than read until the stack runs out.
constexpr std::size_t MaxIncludeDepth = 32;

// Reads one file into a world. The callers set the context's root, then call Open or OpenAsset,
// which takes in the colours before any object is read, then read the objects, and call Finish
// last and only once, since it moves the collected errors out. An include is read by a new
// FileReader whose errors are added to this one's.
class FileReader {
public:
    // `including`: the files whose includes led here, outermost first.
    FileReader(World& world, std::string fileName, std::vector<std::string> including = {},
               ObjectFiles* objectFiles = nullptr)
        : _context(world, std::move(fileName)),
          _files(std::move(including)),
          _objectFiles(objectFiles) {
        // The file's own name goes last, so _files runs from the outermost file to this one and is
        // never empty; RefusedInclude counts on both. The name is taken back from the context
        // because the parameter has been moved from.
        _files.push_back(_context.FileName());
    }

    SceneReadContext& Context() { return _context; }

    // The returned list points into `document`, so the caller must keep that alive until the
    // objects are read. The same holds for OpenAsset.
    const JsonValue* Open(std::string_view text, std::optional<JsonValue>& document) {
        JsonReadResult read = ReadJson(text, _context.FileName());
        if (!read.document) {
            _errors.push_back(read.error);
            return nullptr;
        }
        document = std::move(read.document);
        return Open(*document);
    }

    // The asset's document (kept in `document` while it is read), or nothing with the error said.
    const JsonValue* OpenAsset(std::shared_ptr<const JsonValue>& document) {
        std::string error;
        document = ParsedAsset(_context.FileName(), error);
        if (!document) {
            _errors.push_back(error);
            return nullptr;
        }
        return Open(*document);
    }

    // The document's colours and object list, or nothing with the error said.
    const JsonValue* Open(const JsonValue& document) {
        if (document.GetKind() != JsonValue::Kind::Object) {
            _context.TypeError("an object with \"objects\"", document);
            return nullptr;
        }
        static constexpr std::string_view Known[] = {"colors", "objects"};
        _context.ReportUnknownFields(document, Known);
        if (const JsonValue* colors = document.Member("colors")) {
            ReadColors(*colors);
        }
        const JsonValue* objects = document.Member("objects");
        // An empty array is a valid list and is returned as such; null is kept for a document
        // whose objects cannot be read at all.
        if (objects == nullptr || objects->GetKind() != JsonValue::Kind::Array) {
            _context.Push("objects");
            if (objects == nullptr) {
                _context.Error("missing: the file's list of objects");
            } else {
                _context.TypeError("an array", *objects);
            }
            _context.Pop();
            return nullptr;
        }
        return objects;
    }

    void ReadColors(const JsonValue& colors) {
        _context.Push("colors");
        if (colors.GetKind() != JsonValue::Kind::Object) {
            _context.TypeError("an object of named colours", colors);
        }
        // Names and elements run side by side: the value of the i-th name is the i-th element.
        for (std::size_t i = 0; i < colors.MemberNames().size(); ++i) {
            _context.Push(colors.MemberNames()[i]);
            Color color;
            ReadValue(colors.Elements()[i], color, _context);
            _context.AddColor(colors.MemberNames()[i], color);
            _context.Pop();
        }
        _context.Pop();
    }

    // Reads the objects of `list` below `parent` (null: as roots of the scene being built).
    void ReadObjects(const JsonValue& list, SceneObject* parent, const char* member) {
        _context.Push(member);
        for (std::size_t i = 0; i < list.Elements().size(); ++i) {
            _context.Push(i);
            const JsonValue& json = list.Elements()[i];
            const JsonValue* name = json.Member("name");
            // An entry without a name but with an include stands for the other file's objects. An
            // entry with both is an ordinary object: it is created below, and ReadObjectMembers
            // reads the include into it.
            if (json.GetKind() == JsonValue::Kind::Object && name == nullptr &&
                json.Member("include") != nullptr) {
                IncludeHere(json, parent);
            } else if (json.GetKind() != JsonValue::Kind::Object || name == nullptr ||
                       name->AsString() == nullptr) {
                _context.TypeError("an object with a \"name\"", json);
            } else {
                SceneObject& object = _context.GetWorld().CreateObject(*name->AsString(), parent);
                // Recorded before the members are read. Objects from an include are recorded by
                // the included file's reader under that file's name, while the object that holds
                // the include belongs to the file listing it.
                if (_objectFiles != nullptr) {
                    (*_objectFiles)[&object] = _context.FileName();
                }
                ReadObject(json, object);
            }
            _context.Pop();
        }
        _context.Pop();
    }

    // Everything of an object but its creation: flags, transform, layout, components, children.
    // Its errors name it by its path of names.
    void ReadObject(const JsonValue& json, SceneObject& object) {
        // A template's root exists before its file is read, so it gets its name here; without one
        // in the file it keeps the name it has. This comes before PushObject so that errors use
        // the new name.
        if (const JsonValue* name = json.Member("name"); name != nullptr && name->AsString()) {
            object.SetName(*name->AsString());
        }
        _context.PushObject(object.Name());
        ReadObjectMembers(json, object);
        _context.Pop();
    }

    void ReadObjectMembers(const JsonValue& json, SceneObject& object) {
        // "comment" is accepted but read by nothing below, so that a file can carry notes.
        // "colors" is known here because it may go with an include; alone it gets a clearer error
        // further down.
        static constexpr std::array<std::string_view, 11> Known{
            "name",   "active",     "position", "rotation", "scale",  "layout",
            "colors", "components", "children", "include",  "comment"};
        _context.ReportUnknownFields(json, Known);
        // The members are read in this fixed order, whatever their order in the file. Layout
        // follows position because it places the transform too, and components are added before
        // any child object is created.
        ReadMember(json, "active", [&](const JsonValue& value) {
            bool active = true;
            ReadValue(value, active, _context);
            object.SetActive(active);
        });
        ReadMember(json, "position", [&](const JsonValue& value) {
            Vector3 position;
            ReadValue(value, position, _context);
            object.GetTransform().SetLocalPosition(position);
        });
        ReadMember(json, "rotation", [&](const JsonValue& value) {
            Vector3 euler;
            ReadValue(value, euler, _context);
            object.GetTransform().SetLocalRotation(Quaternion::Euler(euler.x, euler.y, euler.z));
        });
        ReadMember(json, "scale", [&](const JsonValue& value) {
            // Starts from one, the scale of an object that has none written, and not from a zero
            // vector.
            Vector3 scale = Vector3::One();
            ReadValue(value, scale, _context);
            object.GetTransform().SetLocalScale(scale);
        });
        ReadMember(json, "layout",
                   [&](const JsonValue& value) { ReadLayout(value, object, _context); });
        ReadMember(json, "components", [&](const JsonValue& value) {
            if (value.GetKind() != JsonValue::Kind::Array) {
                _context.TypeError("an array", value);
                return;
            }
            for (std::size_t i = 0; i < value.Elements().size(); ++i) {
                _context.Push(i);
                ReadComponent(value.Elements()[i], object);
                _context.Pop();
            }
        });
        if (json.Member("colors") != nullptr && json.Member("include") == nullptr) {
            _context.Push("colors");
            _context.Error(
                "colours beside an object go with an include; give the file's own "
                "at its top");
            _context.Pop();
        }
        // The included objects become children of this object and come before those in its own
        // "children" list.
        ReadMember(json, "include", [&](const JsonValue& value) {
            const std::string* path = value.AsString();
            if (path == nullptr) {
                _context.TypeError("the path of a scene file", value);
                return;
            }
            Include(*path, json.Member("colors"), object);
        });
        if (const JsonValue* children = json.Member("children")) {
            if (children->GetKind() == JsonValue::Kind::Array) {
                ReadObjects(*children, &object, "children");
            } else {
                _context.Push("children");
                _context.TypeError("an array", *children);
                _context.Pop();
            }
        }
    }

    // Runs `read` on a member if the file gives it and otherwise leaves the object as it was. The
    // member's name is on the error path only during the call, and an early return inside `read`
    // still reaches the Pop.
    template <class Read>
    void ReadMember(const JsonValue& json, const char* member, Read read) {
        if (const JsonValue* value = json.Member(member)) {
            _context.Push(member);
            read(*value);
            _context.Pop();
        }
    }

    void ReadComponent(const JsonValue& json, SceneObject& object) {
        const JsonValue* typeName = json.Member("type");
        if (json.GetKind() != JsonValue::Kind::Object || typeName == nullptr ||
            typeName->AsString() == nullptr) {
            _context.TypeError("an object with a \"type\"", json);
            return;
        }
        const ComponentType* type = ComponentTypes::Find(*typeName->AsString());
        // An unknown type adds nothing to the object, and the components after it are still read.
        if (type == nullptr) {
            _context.Push("type");
            _context.Error("no component type is named '" + *typeName->AsString() + "'");
            _context.Pop();
            return;
        }
        Component& component = type->add(object);
        _context.PushComponent(type->name);
        // "enabled" belongs to every component, so it is handled here and not by the type's own
        // reader, and it is set before the type's fields are read.
        if (const JsonValue* enabled = json.Member("enabled")) {
            _context.Push("enabled");
            bool on = true;
            ReadValue(*enabled, on, _context);
            component.SetEnabled(on);
            _context.Pop();
        }
        _context.SetComponent(&component);
        type->read(component, json, _context);
        _context.SetComponent(nullptr);
        _context.Pop();
        // Kept as a handle and not a pointer, so that Finish can tell whether the component is
        // still there before calling it.
        _read.emplace_back(&component);
    }

    // An entry that is only {"include": path}: the file's objects take its place in the list,
    // and their paths start where this file's do.
    void IncludeHere(const JsonValue& json, SceneObject* parent) {
        static constexpr std::string_view Known[] = {"include", "colors"};
        _context.ReportUnknownFields(json, Known,
                                     "an include in a list of objects has no other fields");
        _context.Push("include");
        const std::string* path = json.Member("include")->AsString();
        if (path == nullptr) {
            _context.TypeError("the path of a scene file", *json.Member("include"));
        } else {
            // Passing on this file's root, and not the parent, keeps the included file's paths
            // starting where this file's do, even when the entry stands deep in a list of
            // children.
            IncludeFile(*path, json.Member("colors"), parent, _context.Root());
        }
        _context.Pop();
    }

    // For an include inside an object, that object is both parent and root, so the included file's
    // paths start at it.
    void Include(const std::string& path, const JsonValue* colors, SceneObject& object) {
        IncludeFile(path, colors, &object, &object);
    }

    void IncludeFile(const std::string& path, const JsonValue* colors, SceneObject* parent,
                     SceneObject* root) {
        // This must come before the file is opened: it is what ends the recursion when files
        // include each other.
        if (std::optional<std::string> refused = RefusedInclude(path)) {
            _context.Error(*refused);
            return;
        }
        std::string error;
        // Held until the end of the function, since `objects` points into it.
        const std::shared_ptr<const JsonValue> document = ParsedAsset(path, error);
        // Both kinds of failure come back as plain text, so the file is read once more to tell
        // which it was.
        if (!document) {
            // A file that is not there is this file's fault; one that is not JSON, its own.
            if (AssetText file = Assets::Read(path); !file.text) {
                _context.Error(std::move(file.error));
            } else {
                _errors.push_back(std::move(error));
            }
            return;
        }
        // Hands over the whole chain of files so far, to which the new reader adds `path`, and the
        // same object map, so that one map covers all nested files.
        FileReader included(_context.GetWorld(), path, _files, _objectFiles);
        included._context.SetRoot(root);
        included._context.StartBelowObjectsOf(_context);
        const JsonValue* objects = included.Open(*document);
        // The including file's colours are added after the included file's own and before any of
        // its objects is read.
        if (colors != nullptr) {
            included.ReadColors(*colors);
        }
        if (objects != nullptr) {
            included.ReadObjects(*objects, parent, "objects");
        }
        // The included file is finished here, while the including one may still have objects to
        // read. Its deferred work and OnFieldsLoaded calls therefore run before those later
        // objects exist.
        for (std::string& problem : included.Finish()) {
            _errors.push_back(std::move(problem));
        }
    }

    // Why `path` cannot be included here, if it cannot: a file within its own includes would be
    // read without end.
    std::optional<std::string> RefusedInclude(const std::string& path) const {
        // Only the chain that led here is searched, so a file may be included many times side by
        // side. If a includes b, b includes c and c includes a, the text is "a includes itself
        // through b -> c -> a"; a file naming itself gives just "a includes itself".
        const auto found = std::find(_files.begin(), _files.end(), path);
        if (found != _files.end()) {
            std::string problem = path + " includes itself";
            if (found + 1 != _files.end()) {
                problem += " through";
                for (auto file = found + 1; file != _files.end(); ++file) {
                    problem += (file == found + 1 ? " " : " -> ") + *file;
                }
                problem += " -> " + path;
            }
            return problem;
        }
        // _files counts this file too: the outermost reader holds 1 name and the 32nd holds 32, so
        // the 32nd file's includes are refused. Paths are compared as text above, so this also
        // stops a loop in which the same file is spelled differently each time.
        if (_files.size() >= MaxIncludeDepth) {
            return "cannot include " + path + ": includes nest at most " +
                   std::to_string(MaxIncludeDepth) + " files deep, from " + _files.front();
        }
        return std::nullopt;
    }

    // Resolves what waited for every object, then lets each component know its fields are in.
    std::vector<std::string> Finish() {
        // Deferred work goes first, so that OnFieldsLoaded finds the fields complete. The
        // components are then called in the order they were read.
        _context.RunDeferred();
        for (const Handle<Component>& component : _read) {
            if (component) {
                component->OnFieldsLoaded();
            }
        }
        // The context's errors are copied only now, after the deferred work and the OnFieldsLoaded
        // calls, so that any reported during them are included. Errors of opening and of included
        // files come first in the result.
        std::vector<std::string> errors = std::move(_errors);
        for (const std::string& error : _context.Errors()) {
            errors.push_back(error);
        }
        return errors;
    }

private:
    SceneReadContext _context;
    // Problems that already carry their own place, from the JSON reader or an included file; those
    // found while reading this file's values are in the context.
    std::vector<std::string> _errors;
    std::vector<Handle<Component>> _read;
    std::vector<std::string> _files;
    // Null when the caller does not ask where objects came from. It belongs to the caller and is
    // shared with the readers of included files.
    ObjectFiles* _objectFiles;
};

}  // namespace

// Reads text already in memory, without keeping its document; files it includes still go through
// ParsedAsset. The objects go below `under`, or become roots of the scene when that is null. An
// empty result means no problems; otherwise the objects made before and after a problem stay in
// the world.
std::vector<std::string> ReadSceneText(World& world, std::string_view text,
                                       std::string_view fileName, SceneObject* under) {
    FileReader reader(world, std::string(fileName));
    reader.Context().SetRoot(under);
    std::optional<JsonValue> document;
    if (const JsonValue* objects = reader.Open(text, document)) {
        reader.ReadObjects(*objects, under, "objects");
    }
    return reader.Finish();
}

namespace {

// The one object of a template file's document into `root`.
void ReadTemplateObject(FileReader& reader, const JsonValue* objects, SceneObject& root) {
    // Open has already recorded why there is no list, so nothing is added here.
    if (objects == nullptr) {
        return;
    }
    reader.Context().Push("objects");
    // The file fills one root that exists already, so there is no place for a second object. With
    // none or several, the root is left as it was.
    if (objects->Elements().size() != 1) {
        reader.Context().Error("a template file has exactly one object, its root; found " +
                               std::to_string(objects->Elements().size()));
    } else {
        reader.Context().Push(std::size_t{0});
        reader.ReadObject(objects->Elements()[0], root);
        reader.Context().Pop();
    }
    reader.Context().Pop();
}

}  // namespace

// Fills an existing `root` from text in memory. Paths in the file start at that root, and Finish
// runs even if the text could not be parsed, since it is what returns the error.
std::vector<std::string> ReadTemplateText(World& world, SceneObject& root, std::string_view text,
                                          std::string_view fileName) {
    FileReader reader(world, std::string(fileName));
    reader.Context().SetRoot(&root);
    std::optional<JsonValue> document;
    ReadTemplateObject(reader, reader.Open(text, document), root);
    return reader.Finish();
}

// Like ReadSceneText, but takes the document from ParsedAsset, so loading the same path again does
// not parse it again. If `objectFiles` is given, it receives the file of each object created,
// those of nested includes too.
std::vector<std::string> LoadSceneFile(World& world, std::string_view assetPath, SceneObject* under,
                                       ObjectFiles* objectFiles) {
    FileReader reader(world, std::string(assetPath), {}, objectFiles);
    reader.Context().SetRoot(under);
    std::shared_ptr<const JsonValue> document;
    if (const JsonValue* objects = reader.OpenAsset(document)) {
        reader.ReadObjects(*objects, under, "objects");
    }
    return reader.Finish();
}

std::vector<std::string> CheckSceneFile(std::string_view assetPath) {
    // The real load of the same files logs what reading them logs; the check only reports.
    const LogCapture quiet;
    // A world of its own keeps the check from adding objects to a running one. It ends with this
    // function, so only text is returned.
    World scratch;
    SceneObject& holder = scratch.Template("scene check", [](SceneObject&) {});
    ObjectFiles objectFiles;
    std::vector<std::string> errors = LoadSceneFile(scratch, assetPath, &holder, &objectFiles);
    // The components' own checks run only on a scene read cleanly: a component missing from a
    // bad file would report nothing, a half-read one noise.
    if (errors.empty()) {
        errors = CheckComponents(
            CheckedScene(scratch, &holder, std::string(assetPath), std::move(objectFiles)));
    }
    return errors;
}

SceneObject* LoadTemplateFile(World& world, std::string_view assetPath,
                              std::vector<std::string>& errors) {
    // Starts as true so that the root is still returned if Template hands one back without calling
    // the function.
    bool readable = true;
    SceneObject& root = world.Template(assetPath, [&](SceneObject& made) {
        FileReader reader(world, std::string(assetPath));
        reader.Context().SetRoot(&made);
        std::shared_ptr<const JsonValue> document;
        const JsonValue* objects = reader.OpenAsset(document);
        // Only a file that could not be read or parsed makes the result null. One that parsed but
        // has faults, such as a missing object list, still gives its root, with the problems added
        // to `errors`.
        readable = document != nullptr;
        ReadTemplateObject(reader, objects, made);
        for (std::string& error : reader.Finish()) {
            errors.push_back(std::move(error));
        }
    });
    return readable ? &root : nullptr;
}

// ---- writing ----

namespace {

// Writes the shortest anchor form that ReadLayout accepts: a name from the table, one point if
// both corners are equal, or else the two corners. Corners (0, 0) and (1, 0) match no row and
// differ, so they are written as anchorMin and anchorMax.
void WriteLayout(JsonText& text, const UI::RectTransform& rect) {
    text.Name("layout");
    text.BeginObject();
    const auto named = std::find_if(Anchors.begin(), Anchors.end(), [&](const NamedAnchor& a) {
        return a.min == rect.AnchorMin() && a.max == rect.AnchorMax();
    });
    auto vector = [&text](Vector2 value) {
        text.BeginInlineArray();
        text.Float(value.x);
        text.Float(value.y);
        text.EndArray();
    };
    if (named != Anchors.end()) {
        text.Name("anchor");
        text.String(named->name);
    } else if (rect.AnchorMin() == rect.AnchorMax()) {
        text.Name("anchor");
        vector(rect.AnchorMin());
    } else {
        text.Name("anchorMin");
        vector(rect.AnchorMin());
        text.Name("anchorMax");
        vector(rect.AnchorMax());
    }
    if (rect.Pivot() != Vector2{0.5f, 0.5f}) {
        text.Name("pivot");
        vector(rect.Pivot());
    }
    // Zero is what ReadLayout falls back on, so leaving it out loses nothing.
    if (rect.AnchoredPosition() != Vector2::Zero()) {
        text.Name("position");
        vector(rect.AnchoredPosition());
    }
    text.Name("size");
    vector(rect.SizeDelta());
    text.EndObject();
}

// Euler angles as a file would give them: what rounding to 1/10000 of a degree leaves, so that
// 25 degrees comes back as 25 and not 24.999998.
Vector3 ReadableEuler(Quaternion rotation) {
    const Vector3 euler = rotation.EulerAngles();
    // Within (-180, 180]: a half turn reads as 180, as a person writes it.
    auto round = [](float degrees) {
        // 24.999998 becomes 249999.98, rounds to 250000 and comes back as 25. Rounding comes
        // before the range test, so that an angle a hair above -180 that rounds to -180 is turned
        // into 180 as well.
        float rounded = std::round(degrees * 10000.0f) / 10000.0f;
        if (rounded <= -180.0f) {
            rounded += 360.0f;
        }
        // A tiny negative angle rounds to negative zero, which equals zero but would be written
        // with a minus sign.
        return rounded == 0.0f ? 0.0f : rounded;
    };
    return {round(euler.x), round(euler.y), round(euler.z)};
}

// Writes an object and everything below it, in members that ReadObjectMembers knows. An active
// flag that is on, zero position, no rotation and unit scale are left out whatever skipDefaults
// says. Objects that came from an include are written in full like the others, with no reference
// to their file.
void WriteObject(SceneWriteContext& context, const SceneObject& object, bool skipDefaults) {
    JsonText& text = context.Text();
    text.BeginObject();
    text.Name("name");
    text.String(object.Name());
    if (!object.ActiveSelf()) {
        text.Name("active");
        text.Boolean(false);
    }
    const Transform& transform = object.GetTransform();
    std::size_t firstComponent = 0;
    // The layout form is used only if the RectTransform is the object's first component; at
    // another index it would be written as an ordinary component.
    const bool hasLayout = object.ComponentCount() > 0 && dynamic_cast<const UI::RectTransform*>(
                                                              &object.ComponentAt(0)) != nullptr;
    // With a layout the position follows from it, so it is left out when defaults are skipped and
    // written only for a full listing.
    if (transform.LocalPosition() != Vector3::Zero() && (!hasLayout || !skipDefaults)) {
        text.Name("position");
        WriteValue(context, transform.LocalPosition());
    }
    if (!(transform.LocalRotation() == Quaternion::Identity())) {
        text.Name("rotation");
        WriteValue(context, ReadableEuler(transform.LocalRotation()));
    }
    if (transform.LocalScale() != Vector3::One()) {
        text.Name("scale");
        WriteValue(context, transform.LocalScale());
    }
    if (hasLayout) {
        WriteLayout(text, static_cast<const UI::RectTransform&>(object.ComponentAt(0)));
        // The RectTransform is already written as the layout, so the component list starts after
        // it.
        firstComponent = 1;
    }
    if (object.ComponentCount() > firstComponent) {
        text.Name("components");
        text.BeginArray();
        for (std::size_t i = firstComponent; i < object.ComponentCount(); ++i) {
            Component& component = object.ComponentAt(i);
            text.BeginObject();
            const ComponentType* type = ComponentTypes::Find(component);
            text.Name("type");
            // A type that is not registered is written by its raw type name without fields, which
            // keeps its place visible in the text.
            text.String(type != nullptr ? type->name
                                        : std::string("unregistered ") + typeid(component).name());
            if (!component.Enabled()) {
                text.Name("enabled");
                text.Boolean(false);
            }
            if (type != nullptr) {
                type->write(component, context, skipDefaults);
            }
            text.EndObject();
        }
        text.EndArray();
    }
    if (object.ChildCount() > 0) {
        text.Name("children");
        text.BeginArray();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            WriteObject(context, object.ChildAt(i), skipDefaults);
        }
        text.EndArray();
    }
    text.EndObject();
}

}  // namespace

// Writes all roots of a scene in the form ReadSceneText takes with a null `under`. The context
// gets no root object here, while the two functions below pass the object they start from.
std::string WriteSceneText(World& world, const Scene& scene, bool skipDefaults) {
    SceneWriteContext context(world, nullptr);
    JsonText& text = context.Text();
    text.BeginObject();
    text.Name("objects");
    text.BeginArray();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        WriteObject(context, scene.RootAt(i), skipDefaults);
    }
    text.EndArray();
    text.EndObject();
    return text.Text() + "\n";
}

// Writes only what is below `parent`, not the parent itself, so the text can be read back below
// another object.
std::string WriteChildrenText(World& world, const SceneObject& parent, bool skipDefaults) {
    SceneWriteContext context(world, &parent);
    JsonText& text = context.Text();
    text.BeginObject();
    text.Name("objects");
    text.BeginArray();
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        WriteObject(context, parent.ChildAt(i), skipDefaults);
    }
    text.EndArray();
    text.EndObject();
    return text.Text() + "\n";
}

// Writes `root` itself as the only entry of the list, which is the count ReadTemplateObject
// insists on.
std::string WriteTemplateText(World& world, const SceneObject& root, bool skipDefaults) {
    SceneWriteContext context(world, &root);
    JsonText& text = context.Text();
    text.BeginObject();
    text.Name("objects");
    text.BeginArray();
    WriteObject(context, root, skipDefaults);
    text.EndArray();
    text.EndObject();
    return text.Text() + "\n";
}

}  // namespace Engine
