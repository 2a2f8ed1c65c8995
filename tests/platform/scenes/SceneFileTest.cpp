/*
 * Runs JSON scene and template texts through the reader, the checker and the writer, and compares
 * the objects built and the error texts word for word. A probe component with fields of many kinds
 * is registered once for the program; the fixture then builds scene 0 from a text and hands back
 * the errors. Two tables of broken files run as parameterised cases on top of that fixture. The
 * tests with includes write their files into a temporary asset folder first and then check them by
 * path, so the writing has to come before the check.
 */
#include "platform/scenes/SceneFile.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/resources/TemporaryAssets.h"
#include "platform/scenes/ComponentRegistration.h"
#include "platform/scenes/EngineRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace Engine {
namespace {

// The names the registration gives Probe's integer field "slot", as the game names window ids.
enum class Slot { First = 10, Second = 20 };
// The parameter is unnamed because just its type matters: it picks this overload for Slot.
constexpr auto EnumNamesOf(Slot) {
    // The 2 is the number of rows and has to follow the list when a name is added. The type name
    // and the row order show up in error texts, as in "unknown Slot 'Third' (one of First,
    // Second)".
    return EnumTable<Slot, 2>{"Slot", {{{Slot::First, "First"}, {Slot::Second, "Second"}}}};
}

// A component with a field of every kind a scene file gives.
class Probe : public ComponentOf<Probe> {
public:
    // One record of the "entries" list. It has a Fields of its own, so an error inside it is
    // placed by index and field, as in Probe.entries[1].side for the second record.
    struct Entry {
        int weight = 0;
        Handle<SceneObject> object;
        // The template in WritingAndReadingAgree gives no side and still expects "Left" in the
        // written text, which rests on this default.
        UI::FillOrigin side = UI::FillOrigin::Left;
        template <class V>
        void Fields(V& v) {
            v.Field("weight", weight);
            v.Field("object", object);
            v.Field("side", side);
        }
    };

    int count = 0;
    // Stored as a plain int, though a file gives it by name. The default 10 is the value of
    // Slot::First, so an untouched probe also has a name to be written with.
    int slot = 10;
    float speed = 0.0f;
    std::string title;
    Color tint;
    Vector2 offset;
    Handle<SceneObject> target;
    Handle<UI::TextLabel> label;
    std::vector<Handle<SceneObject>> targets;
    std::vector<Entry> entries;
    // Filled from a list of target and operation pairs in the file; Done raises it so that a test
    // can see whether the binding works.
    Event<Probe> onDone;
    // Left out of Fields, so a file cannot set it: a count of 1 can come from nothing but a call
    // of Poke.
    int pokes = 0;

    // The strings are the keys of a file and also the names in errors, such as "Probe.speed".
    // Reading and writing both go by this list, so a member missing here would be an unknown field
    // to the reader and absent from written text.
    template <class V>
    void Fields(V& v) {
        v.Field("count", count);
        v.Field("slot", slot);
        v.Field("speed", speed);
        v.Field("title", title);
        v.Field("tint", tint);
        v.Field("offset", offset);
        v.Field("target", target);
        v.Field("label", label);
        v.Field("targets", targets);
        v.Field("entries", entries);
        v.Field("onDone", onDone);
    }

    // Registered under the name "Poke", by which a file's "operation" finds it.
    void Poke() { ++pokes; }
    void Done() { onDone.Raise(); }
};

class SceneFileTest : public ::testing::Test {
protected:
    // The test framework makes a new fixture for each test, so this runs many times in one
    // program, while the registrations must happen once.
    SceneFileTest() {
        Testing::UseEngineComponents();
        // The initialiser of a local static runs once, on the first construction. The comma
        // operators run the three calls from left to right, so Probe is registered before its
        // operation and its field names, and the final true gives the variable its value.
        static const bool registered =
            (RegisterComponent<Probe>("Probe"), RegisterOperation<&Probe::Poke>("Poke"),
             RegisterFieldNames<Probe>("slot", NumberNamesOf<Slot>()), true);
        static_cast<void>(registered);
    }

    // Reads `text` as a scene file while scene 0 is built, and keeps the errors.
    std::vector<std::string> Read(const std::string& text) {
        // The builder below fills this by reference, and it is returned straight after LoadScene,
        // so the build has to be over when LoadScene returns.
        std::vector<std::string> errors;
        // The lambda refers to the locals of this call, text and errors, so scene 0 must not be
        // built from it again once Read has returned.
        world.RegisterScene(0, [&](World& w) { errors = ReadSceneText(w, text, "test.json"); });
        world.LoadScene(0);
        return errors;
    }

    // Finds an object by path: the part before the first slash is matched against the scene's
    // roots, the rest goes to Find on that root. For "Panel/Child" the slash is at 5, the root is
    // "Panel" and Find gets "Child". The part below the root must exist, as the result of Find is
    // dereferenced.
    SceneObject& Object(std::string_view path) {
        Scene& scene = world.ActiveScene();
        const std::size_t slash = path.find('/');
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            // Without a slash, npos makes substr take the whole path. If two roots share the name,
            // the first one is taken.
            if (scene.RootAt(i).Name() == path.substr(0, slash)) {
                return slash == std::string_view::npos
                           ? scene.RootAt(i)
                           : *scene.RootAt(i).Find(path.substr(slash + 1));
            }
        }
        // A wrong root name in a test ends that test with the path in the message, as there is no
        // object to return a reference to.
        throw std::runtime_error("no object " + std::string(path));
    }

    World world;
};

// Panel's probe refers to "Other", which comes later in the list, and to its own child, so the
// test also covers references to objects that the file has not yet described at that point.
TEST_F(SceneFileTest, AFileGivesEveryKindOfField) {
    const std::vector<std::string> errors = Read(R"({
      "colors": {"Accent": [0.85, 0.25, 0.15, 1]},
      "objects": [
        {"name": "Panel", "position": [1, 2, 3],
         "layout": {"anchor": "top", "position": [0, -220], "size": [700, 80]},
         "components": [
           {"type": "Probe", "count": 3, "slot": "Second", "speed": 2.5, "title": "Round", "tint": "Accent",
            "offset": [4, 5], "target": "Panel/Child", "label": "Panel/Child",
            "targets": ["Panel", "Other"], "entries": [{"weight": 7, "object": "Other", "side": "Right"}],
            "onDone": [{"target": "Other", "operation": "Poke"}]}],
         "children": [
           {"name": "Child", "active": false,
            "components": [{"type": "TextLabel", "text": "HIT!", "enabled": false}]}]},
        {"name": "Other", "rotation": [0, 180, 0], "components": [{"type": "Probe"}]}
      ]})");
    // Comparing with an empty list prints the errors when it fails. It is an assertion that stops
    // the test because the lines below dereference components that a refused file might not have
    // made.
    ASSERT_EQ(errors, std::vector<std::string>{});

    SceneObject& panel = Object("Panel");
    const Probe& probe = *panel.GetComponent<Probe>();
    EXPECT_EQ(probe.count, 3);
    // The file says "Second", and the field holds that name's number from the table.
    EXPECT_EQ(probe.slot, 20);
    EXPECT_EQ(probe.speed, 2.5f);
    EXPECT_EQ(probe.title, "Round");
    EXPECT_EQ(probe.tint, (Color{0.85f, 0.25f, 0.15f, 1.0f}));
    EXPECT_EQ(probe.offset, (Vector2{4.0f, 5.0f}));
    // Addresses are compared, so the handle has to lead to the very object in the scene and not to
    // one that merely looks the same.
    EXPECT_EQ(probe.target.Get(), &Object("Panel/Child"));
    // The file gives an object's path for this field too; the handle's type decides that the
    // TextLabel on that object is meant.
    EXPECT_EQ(probe.label.Get(), Object("Panel/Child").GetComponent<UI::TextLabel>().Get());
    EXPECT_EQ(probe.targets,
              (std::vector<Handle<SceneObject>>{panel.Self(), Object("Other").Self()}));
    // Stops here if the count is wrong, since entries[0] would otherwise read past the end of the
    // vector.
    ASSERT_EQ(probe.entries.size(), 1u);
    EXPECT_EQ(probe.entries[0].weight, 7);
    EXPECT_EQ(probe.entries[0].object.Get(), &Object("Other"));
    EXPECT_EQ(probe.entries[0].side, UI::FillOrigin::Right);

    const UI::RectTransform& rect = *panel.GetComponent<UI::RectTransform>();
    // The file names no RectTransform: the "layout" block gives the object one. Anchor "top" puts
    // both corners at (0.5, 1), the middle of the upper edge.
    EXPECT_EQ(rect.AnchorMin(), (Vector2{0.5f, 1.0f}));
    EXPECT_EQ(rect.AnchorMax(), (Vector2{0.5f, 1.0f}));
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0.0f, -220.0f}));
    EXPECT_EQ(rect.SizeDelta(), (Vector2{700.0f, 80.0f}));
    // The layout has a position of its own, checked above as the anchored one, so z is what is
    // compared from the object's [1, 2, 3].
    EXPECT_EQ(panel.GetTransform().LocalPosition().z, 3.0f);
    EXPECT_EQ(Object("Other").GetTransform().LocalRotation(), Quaternion::Euler(0, 180, 0));
    EXPECT_FALSE(Object("Panel/Child").ActiveSelf());
    // "active" belongs to the object and "enabled" to the component; the file switches off both,
    // and they are checked apart.
    EXPECT_FALSE(Object("Panel/Child").GetComponent<UI::TextLabel>()->Enabled());
    EXPECT_EQ(Object("Panel/Child").GetComponent<UI::TextLabel>()->Text(), "HIT!");

    // Raises onDone, which the file bound to Poke on "Other". That probe's count goes from 0 to 1.
    panel.GetComponent<Probe>()->Done();
    EXPECT_EQ(Object("Other").GetComponent<Probe>()->pokes, 1) << "the bound listener runs";
}

// Reads a template, writes it, reads the written text into a second template and writes that
// again. Equal texts mean that what the writer puts out survives the reader; the checks after it
// look at references and bindings on the object itself.
TEST_F(SceneFileTest, WritingAndReadingAgree) {
    std::vector<std::string> errors;
    SceneObject* original = LoadTemplateFile(world, "scenes/fighter_body.json", errors);
    // The body's own file is a list of parts, not a template: a one-object template is made from
    // it instead, with its parts as children.
    ASSERT_NE(original, nullptr);
    // Errors are expected together with a non-null result, so a caller of LoadTemplateFile has to
    // look at the errors and not just at the pointer.
    EXPECT_FALSE(errors.empty()) << "a list of seven parts is not a template";

    // The include puts the body's parts below Root, so paths start under the template's own
    // object: "Torso" is a child of Root, and "." is Root itself.
    const std::string text = R"({"objects": [{"name": "Root", "include": "scenes/fighter_body.json",
        "components": [{"type": "Probe", "target": "Torso", "tint": [0.1, 0.2, 0.3, 1],
                        "slot": "Second", "entries": [{"weight": 2, "object": "."}],
                        "onDone": [{"target": ".", "operation": "Poke"}]}]}]})";
    // The empty builder leaves a bare object for ReadTemplateText to fill.
    SceneObject& first = world.Template("first", [](SceneObject&) {});
    ASSERT_EQ(ReadTemplateText(world, first, text, "first.json"), std::vector<std::string>{});
    // With false the writer also puts out fields that equal a new component's, so the comparison
    // below covers the whole component and not just what the text set.
    const std::string written = WriteTemplateText(world, first, false);

    SceneObject& second = world.Template("second", [](SceneObject&) {});
    ASSERT_EQ(ReadTemplateText(world, second, written, "second.json"), std::vector<std::string>{});
    EXPECT_EQ(WriteTemplateText(world, second, false), written);
    // The target must be the second template's own Torso. A handle still leading into the first
    // template would fail here.
    EXPECT_EQ(second.GetComponent<Probe>()->target.Get(), second.Find("Torso"));
    EXPECT_EQ(second.GetComponent<Probe>()->onDone.BoundListenerCount(), 1u);
    // Left out when equal to a new component's, so that a file says only what it sets.
    EXPECT_EQ(WriteTemplateText(world, second, true).find("\"speed\""), std::string::npos);
    // The text above gives no speed, so this finds it as a default that was written out.
    EXPECT_NE(written.find("\"speed\""), std::string::npos);
    // Enumerations and named numbers by name, as a file gives them.
    for (const char* named :
         {"\"shape\": \"Capsule\"", "\"slot\": \"Second\"", "\"side\": \"Left\""}) {
        // The three come from different places: "Capsule" from the included body file, "Second"
        // from the text above and "Left" from the default of an entry.
        EXPECT_NE(written.find(named), std::string::npos) << named;
    }
}

// One row of the table of refused files.
struct BrokenFile {
    // Becomes part of the test's name, so it must be unique in the table and consist of letters,
    // digits and underscores.
    const char* name;
    const char* text;
    // The first error, or how it starts.
    const char* error;
};

// Takes Read and the registrations from the fixture and the table row from the parameter
// interface.
class BrokenSceneFileTest : public SceneFileTest,
                            public ::testing::WithParamInterface<BrokenFile> {};

// Compares the first error alone, and just its beginning; a row says nothing about errors that may
// follow it.
TEST_P(BrokenSceneFileTest, IsRefusedWithTheFileAndThePathOfTheField) {
    const std::vector<std::string> errors = Read(GetParam().text);
    // front() on an empty vector is undefined, so a file that is wrongly accepted has to stop the
    // test here.
    ASSERT_FALSE(errors.empty());
    // The reader's own words, or the start of them where they go on with a file system path or
    // the JSON parser's account.
    EXPECT_TRUE(errors.front().starts_with(GetParam().error))
        << errors.front() << "\n  does not start with\n"
        << GetParam().error;
}

// Errors go from the outside in: file, path of the object, then Type.field, as in "test.json:
// a/b/c: TextLabel.fontSize". An object without a name is placed by its index counted from 0, so
// {} after "b" is children[1]. The numbers 1e39 and -4e38 are valid JSON but beyond the largest
// float, about 3.4e38. A template file that cannot be read is reported under its own path instead
// of test.json.
const BrokenFile BrokenFiles[] = {
    {"NotJson", "{\"objects\": [", "test.json: not valid JSON: "},
    {"NotAnObject", "[]", "test.json: expected an object with \"objects\", found an array"},
    {"UnknownTopField", R"({"objects": [], "colour": {}})", "test.json: colour: unknown field"},
    {"NoObjects", R"({"colors": {}})", "test.json: objects: missing: the file's list of objects"},
    {"ObjectWithoutName", R"({"objects": [{"components": []}]})",
     "test.json: objects[0]: expected an object with a \"name\", found an object"},
    {"UnknownObjectField", R"({"objects": [{"name": "a", "colour": 1}]})",
     "test.json: a: colour: unknown field"},
    {"UnknownComponentType", R"({"objects": [{"name": "a", "components": [{"type": "Imag"}]}]})",
     "test.json: a: components[0].type: no component type is named 'Imag'"},
    {"UnknownComponentField",
     R"({"objects": [{"name": "a", "components": [{"type": "TextLabel", "fontSzie": 3}]}]})",
     "test.json: a: TextLabel.fontSzie: unknown field"},
    {"WrongTypeOfNumber",
     R"({"objects": [{"name": "a", "components": [{"type": "TextLabel", "fontSize": "big"}]}]})",
     "test.json: a: TextLabel.fontSize: expected a whole number in range, found a "
     "string"},
    {"FractionForAWholeNumber",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "count": 1.5}]}]})",
     "test.json: a: Probe.count: expected a whole number in range, found a "
     "number"},
    {"NumberBeyondAFloat",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "speed": 1e39}]}]})",
     "test.json: a: Probe.speed: expected a number in the range of a float, "
     "found a number"},
    {"VectorBeyondAFloat", R"({"objects": [{"name": "a", "layout": {"size": [1, -4e38]}}]})",
     "test.json: a: layout.size: expected [x, y] with numbers in the range of a float"},
    {"BooleanForAString",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "title": true}]}]})",
     "test.json: a: Probe.title: expected a string, found a boolean"},
    {"ShortVector", R"({"objects": [{"name": "a", "layout": {"size": [1]}}]})",
     "test.json: a: layout.size: expected [x, y], found an array of 1 elements or with "
     "something other than numbers"},
    {"UnknownColourName",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "tint": "Acent"}]}]})",
     "test.json: a: Probe.tint: no colour is named 'Acent'"},
    {"UnknownAnchor", R"({"objects": [{"name": "a", "layout": {"anchor": "middle"}}]})",
     "test.json: a: layout.anchor: no anchor is named 'middle'"},
    {"DanglingReference",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "target": "a/b"}]}]})",
     "test.json: a: Probe.target: 'a/b' names no object of the file"},
    {"AmbiguousReference",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "target": "b"}]},
                     {"name": "b"}, {"name": "b"}]})",
     "test.json: a: Probe.target: 'b' names more than one object of the file"},
    {"ReferenceToAMissingComponent",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "label": "a"}]}]})",
     "test.json: a: Probe.label: 'a' has no component of the field's type"},
    {"DanglingReferenceInAList",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe",
         "entries": [{"weight": 1}, {"object": "c"}]}]}]})",
     "test.json: a: Probe.entries[1].object: 'c' names no object of the file"},
    {"UnknownOperation",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe",
         "onDone": [{"target": "a", "operation": "Pook"}]}]}]})",
     "test.json: a: Probe.onDone[0]: no component of 'a' has an operation 'Pook' "
     "that listeners may be bound to"},
    {"IncludeWithOtherFields",
     R"({"objects": [{"include": "scenes/nothing.json", "active": false}]})",
     "test.json: objects[0].active: an include in a list of objects has no other fields"},
    {"UnknownTemplateReferenceField",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe",
         "target": {"file": "scenes/nothing.json", "pth": "b"}}]}]})",
     "test.json: a: Probe.target.pth: unknown field"},
    {"MissingInclude", R"({"objects": [{"name": "a", "include": "scenes/nothing.json"}]})",
     "test.json: a: include: scenes/nothing.json: cannot read the file "},
    {"IncludeOutsideTheAssets", R"({"objects": [{"name": "a", "include": "/etc/passwd"}]})",
     "test.json: a: include: '/etc/passwd': an absolute path, not one inside the asset folder"},
    {"ChildNamedByItsPath",
     R"({"objects": [{"name": "a", "children": [{"name": "b", "children": [
         {"name": "c", "components": [{"type": "TextLabel", "fontSize": "big"}]}]}]}]})",
     "test.json: a/b/c: TextLabel.fontSize: expected a whole number in range, found a string"},
    {"ChildWithoutName", R"({"objects": [{"name": "a", "children": [{"name": "b"}, {}]}]})",
     "test.json: a: children[1]: expected an object with a \"name\", found an object"},
    {"SecondComponentOfAType",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe"}, {"type": "Probe",
         "count": "x"}]}]})",
     "test.json: a: Probe.count: expected a whole number in range"},
    {"UnknownEnumerationName",
     R"({"objects": [{"name": "a", "components": [{"type": "ShapeRenderer", "shape": "Capsul"}]}]})",
     "test.json: a: ShapeRenderer.shape: unknown ShapeType 'Capsul' (one of Box, Sphere, Capsule, "
     "Quad, Disc)"},
    {"EnumerationAsANumber",
     R"({"objects": [{"name": "a", "components": [{"type": "ShapeRenderer", "shape": 2}]}]})",
     "test.json: a: ShapeRenderer.shape: expected the name of a ShapeType (one of Box, Sphere, "
     "Capsule, Quad, Disc), found a number"},
    {"EnumerationOutOfRangeAsANumber",
     R"({"objects": [{"name": "a", "components": [{"type": "ShapeRenderer", "shape": 9}]}]})",
     "test.json: a: ShapeRenderer.shape: expected the name of a ShapeType"},
    {"EnumerationInARecord",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe",
         "entries": [{"side": "Right"}, {"side": "Up"}]}]}]})",
     "test.json: a: Probe.entries[1].side: unknown FillOrigin 'Up' (one of Left, Right)"},
    {"NamedNumberByItsNumber",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "slot": 1}]}]})",
     "test.json: a: Probe.slot: expected the name of a Slot (one of First, Second), found a "
     "number"},
    {"NamedNumberUnknown",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe", "slot": "Third"}]}]})",
     "test.json: a: Probe.slot: unknown Slot 'Third' (one of First, Second)"},
    {"MissingTemplateFile",
     R"({"objects": [{"name": "a", "components": [{"type": "Probe",
         "target": {"file": "scenes/nothing.json"}}]}]})",
     "scenes/nothing.json: cannot read the file "},
};

// Without this function the cases would be numbered, and a new row in the middle would rename
// those after it.
std::string BrokenFileName(const ::testing::TestParamInfo<BrokenFile>& info) {
    return info.param.name;
}

// The rows are read from the array when the tests are set up, so a new case needs nothing but a
// new row.
INSTANTIATE_TEST_SUITE_P(Files, BrokenSceneFileTest, ::testing::ValuesIn(BrokenFiles),
                         BrokenFileName);

// Scene files in an assets folder of the test's own, so that files may include each other. Read
// files are kept by their path for the rest of the run: each case names its files apart.
class IncludedSceneFileTest : public SceneFileTest {
protected:
    // Paths are relative to the temporary folder, in the same form in which an "include" names
    // them.
    void Write(const std::string& path, const std::string& text) { assets.Write(path, text); }

    // `count` files, scenes/<name>0.json including scenes/<name>1.json and so on; the last holds
    // one object.
    void WriteChain(const std::string& name, int count) {
        // Writes the files that include a next one, indices 0 to count - 2. For a count of 32
        // these are 0 to 30, and the line after the loop writes 31. The count must be at least 1,
        // or the last file would get the index -1.
        for (int i = 0; i + 1 < count; ++i) {
            // The raw string is closed around the file name and opened again, so for "deepest" and
            // 0 the text is {"objects": [{"include": "scenes/deepest1.json"}]}.
            Write(ChainFile(name, i),
                  R"({"objects": [{"include": ")" + ChainFile(name, i + 1) + R"("}]})");
        }
        Write(ChainFile(name, count - 1), R"({"objects": [{"name": "end"}]})");
    }

    // The one place that forms the names, so that the files written, the includes inside them and
    // the expected errors agree: "too_deep" and 31 give scenes/too_deep31.json.
    static std::string ChainFile(const std::string& name, int index) {
        return "scenes/" + name + std::to_string(index) + ".json";
    }

    // A member of the fixture, so each test has a folder of its own for as long as it runs.
    Testing::TemporaryAssets assets;
};

// One row of the table of include cycles, with as many files as the ring needs.
struct IncludeCycle {
    const char* name;
    // The files, the first of them the one read.
    std::vector<std::pair<std::string, std::string>> files;
    // The whole error, unlike in BrokenFile, where a beginning is enough.
    const char* error;
};

class IncludeCycleTest : public IncludedSceneFileTest,
                         public ::testing::WithParamInterface<IncludeCycle> {};

// The files include each other, so they are all written before the first one is checked. The
// result must be this single error: the cycle is reported once, where it closes, and not again by
// the files around it.
TEST_P(IncludeCycleTest, IsRefusedNamingTheFilesOfTheCycle) {
    for (const auto& [path, text] : GetParam().files) {
        Write(path, text);
    }
    EXPECT_EQ(CheckSceneFile(GetParam().files.front().first),
              std::vector<std::string>{GetParam().error});
}

// The error stands in the file whose include closes the ring, and the object path runs through the
// includes. In the ring of three, ring_b's include is a bare list item and adds no name, so "a",
// "c" and "d" give a/c/d. The chain after "through" starts behind the repeated file:
// into_ring.json lies outside its ring and is not named in it.
const IncludeCycle IncludeCycles[] = {
    {"FileIncludingItselfOnAnObject",
     {{"scenes/self.json", R"({"objects": [{"name": "a", "include": "scenes/self.json"}]})"}},
     "scenes/self.json: a: include: scenes/self.json includes itself"},
    {"FileIncludingItselfInAList",
     {{"scenes/self_list.json",
       R"({"objects": [{"name": "a"}, {"include": "scenes/self_list.json"}]})"}},
     "scenes/self_list.json: objects[1].include: scenes/self_list.json includes itself"},
    {"TwoFilesIncludingEachOther",
     {{"scenes/pair_a.json", R"({"objects": [{"name": "a", "include": "scenes/pair_b.json"}]})"},
      {"scenes/pair_b.json", R"({"objects": [{"name": "b", "include": "scenes/pair_a.json"}]})"}},
     "scenes/pair_b.json: a/b: include: scenes/pair_a.json includes itself through "
     "scenes/pair_b.json -> scenes/pair_a.json"},
    {"ThreeFilesInARing",
     {{"scenes/ring_a.json", R"({"objects": [{"name": "a", "include": "scenes/ring_b.json"}]})"},
      {"scenes/ring_b.json", R"({"objects": [{"include": "scenes/ring_c.json"}]})"},
      {"scenes/ring_c.json", R"({"objects": [{"name": "c", "children": [
          {"name": "d", "include": "scenes/ring_a.json"}]}]})"}},
     "scenes/ring_c.json: a/c/d: include: scenes/ring_a.json includes itself through "
     "scenes/ring_b.json -> scenes/ring_c.json -> scenes/ring_a.json"},
    {"CycleBelowTheFileRead",
     {{"scenes/into_ring.json",
       R"({"objects": [{"name": "top", "include": "scenes/inner_a.json"}]})"},
      {"scenes/inner_a.json", R"({"objects": [{"include": "scenes/inner_b.json"}]})"},
      {"scenes/inner_b.json", R"({"objects": [{"include": "scenes/inner_a.json"}]})"}},
     "scenes/inner_b.json: top: objects[0].include: scenes/inner_a.json includes itself through "
     "scenes/inner_b.json -> scenes/inner_a.json"},
};

// Gives the cases their names from the rows, under the same rules as for the broken files.
std::string IncludeCycleName(const ::testing::TestParamInfo<IncludeCycle>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Files, IncludeCycleTest, ::testing::ValuesIn(IncludeCycles),
                         IncludeCycleName);

// The file that is read counts as the first of the 32, so both sides of the limit are tested: a
// chain of 32 passes and one of 33 fails.
TEST_F(IncludedSceneFileTest, IncludesNestAtMostThirtyTwoFilesDeep) {
    WriteChain("deepest", 32);
    EXPECT_EQ(CheckSceneFile(ChainFile("deepest", 0)), std::vector<std::string>{});

    // Another name than above, since files already read are kept by path. Indices run from 0 to
    // 32: number 31 is the 32nd file, and its include would open a 33rd, so the error stands in
    // number 31.
    WriteChain("too_deep", 33);
    EXPECT_EQ(CheckSceneFile(ChainFile("too_deep", 0)),
              std::vector<std::string>{
                  "scenes/too_deep31.json: objects[0].include: cannot include "
                  "scenes/too_deep32.json: includes nest at most 32 files deep, from "
                  "scenes/too_deep0.json"});
}

// Only a file within its own includes is a cycle: one file may be included many times over.
TEST_F(IncludedSceneFileTest, AFileMayBeIncludedMoreThanOnce) {
    // The part is reached twice in one read: through twice_side.json under "left" and directly
    // under "right". A check that remembered all files seen, and not those still open, would
    // refuse the second.
    Write("scenes/twice_part.json", R"({"objects": [{"name": "part"}]})");
    Write("scenes/twice_side.json", R"({"objects": [{"include": "scenes/twice_part.json"}]})");
    Write("scenes/twice.json", R"({"objects": [
        {"name": "left", "include": "scenes/twice_side.json"},
        {"name": "right", "include": "scenes/twice_part.json"}]})");
    EXPECT_EQ(CheckSceneFile("scenes/twice.json"), std::vector<std::string>{});
}

// Files are read once, but only for as long as the asset folder is the same: another folder has
// other files under the same paths.
TEST_F(IncludedSceneFileTest, AnotherAssetFolderIsReadAfresh) {
    // The same two paths are used in both folders, so a result kept from the first folder would
    // show up as a wrong answer in the second.
    constexpr const char* Scene = "scenes/refolded.json";
    constexpr const char* Machine = "animators/refolded.json";
    Write(Scene, R"({"objects": [{"name": "first"}]})");
    Write(Machine, R"({"layers": [{"defaultState": "A", "states": [
        {"name": "A", "length": 1, "loop": true}]}]})");
    ASSERT_EQ(CheckSceneFile(Scene), std::vector<std::string>{});
    // Loads the machine once from the first folder, so that there is something kept that could
    // wrongly be handed out later.
    ASSERT_NE(AnimatorController::Load(Machine), nullptr);
    {
        const LogCapture log;
        // Takes over as the asset folder until the end of this block; the fixture's folder still
        // exists meanwhile.
        const Testing::TemporaryAssets other;
        // The unknown field marks this version of the file: a fresh read gives an error, while the
        // kept one would give none.
        other.Write(Scene, R"({"objects": [{"name": "second", "colour": 1}]})");
        EXPECT_EQ(CheckSceneFile(Scene),
                  std::vector<std::string>{"scenes/refolded.json: second: colour: unknown field"});
        // No machine is written into the second folder, so a non-null result could only be the one
        // kept from the first.
        EXPECT_EQ(AnimatorController::Load(Machine), nullptr);
    }
    // The second folder is gone, and the path has to lead to the first version again, without the
    // error of the second.
    EXPECT_EQ(CheckSceneFile(Scene), std::vector<std::string>{});
}

// A template's file is kept under its path before it is read, so templates that name each other
// are each read once.
TEST_F(IncludedSceneFileTest, TemplatesMayNameEachOther) {
    // Reading left.json leads to right.json, which leads back to left.json. References to template
    // files may form such a ring, unlike includes.
    Write("scenes/left.json", R"({"objects": [{"name": "left", "components": [
        {"type": "Probe", "target": {"file": "scenes/right.json"}}]}]})");
    Write("scenes/right.json", R"({"objects": [{"name": "right", "components": [
        {"type": "Probe", "target": {"file": "scenes/left.json"}}]}]})");
    std::vector<std::string> errors;
    SceneObject* left = LoadTemplateFile(world, "scenes/left.json", errors);
    ASSERT_EQ(errors, std::vector<std::string>{});
    ASSERT_NE(left, nullptr);
    // The reference gives a file and no object inside it, so the handle leads to that template's
    // own root object.
    const SceneObject* right = left->GetComponent<Probe>()->target.Get();
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->Name(), "right");
    // The way back ends at the same object the load returned, not at a second copy of the left
    // template.
    EXPECT_EQ(right->GetComponent<Probe>()->target.Get(), left);
}

}  // namespace
}  // namespace Engine
