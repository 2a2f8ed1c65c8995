/*
 * Checks how AnimatorController turns JSON text or an asset file into a controller, and what it
 * logs when it refuses. A table of faulty documents runs through one parameterized test that
 * expects a null result and one exact error line. Separate parse tests cover broken JSON syntax,
 * oversized numbers, event order, name lookup and integer spelling. The load tests go through the
 * Assets root, which is shared state, so their fixture points it at the test data and puts it back
 * afterwards. A LogCapture is created before the calls under test, and its lines are then compared
 * with the expected messages.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace Engine {
namespace {

// One layer whose default state is "A"; each row of the table below breaks one part of it.
std::string Doc(std::string_view parameters, std::string_view states,
                std::string_view transitions) {
    // The three arguments are pasted in as raw JSON, so each must be a complete value, such as
    // "[]" for an empty list. Nothing is escaped or checked here, which is what lets a row inject
    // a wrong type or a misspelt field.
    return R"({"parameters":)" + std::string(parameters) +
           R"(,"layers":[{"defaultState":"A","states":)" + std::string(states) +
           R"(,"transitions":)" + std::string(transitions) + "}]}";
}

// One parameter of each type, so a row can pair a condition mode with a type it does not fit, such
// as "equals" with the trigger "Go". The order matters too: a later test expects "Speed" at index
// 2.
constexpr std::string_view Params =
    R"([{"name":"Go","type":"trigger"},{"name":"Zone","type":"int"},{"name":"Speed","type":"float"},
        {"name":"On","type":"bool"}])";
// The two states differ on purpose. "A" loops, so its exit times can lie far ahead: 1e30 rounds of
// 1 s give the 1e+30 s in the error for that row. "Attack" does not loop, so its normalized time
// ends at 1 and an exit time of 1.5 is never reached. Changing a length or loop flag here changes
// what those rows prove.
constexpr std::string_view States =
    R"([{"name":"A","length":1,"loop":true},{"name":"Attack","length":0.5,"loop":false}])";

// A row holds a label, which also becomes part of the test's name, the document to parse, and the
// whole expected log text. The error is compared in full, so rewording a message in the parser
// means updating its row.
struct BadDocument {
    const char* what;
    std::string json;
    std::string error;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of BadDocument. Without it a failing row would be printed as raw bytes instead of its label.
void PrintTo(const BadDocument& row, std::ostream* out) {
    *out << row.what;
}

class BadDocumentTest : public ::testing::TestWithParam<BadDocument> {};

// Runs once per table row. Requiring exactly one log line means the first fault ends the matter: a
// document must not set off a string of follow-up errors.
TEST_P(BadDocumentTest, FailsWithAnErrorNamingFileAndField) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::Parse(GetParam().json, "animators/test.json"), nullptr);
    // ASSERT rather than EXPECT, because the next checks index element 0, which does not exist if
    // nothing was logged.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, GetParam().error);
}

// Some rows depend on exact values. 3000000000 is a whole number but above 2147483647, and 1e39
// fits a double but not a float. The 300 brackets exceed the limit of 256 levels. In the misspelt
// target row three good transitions come first, so the error must carry index 3. In the ping-pong
// row transition 0 waits for "Go", so it closes no circle; transition 1 has no condition and
// transition 2 has exit time 0, which is no wait, so those two form the circle and index 2 is
// reported.
const BadDocument BadDocuments[] = {
    {"not an object", "[]", "animators/test.json: document: must be an object"},
    {"no layers", R"({"parameters":[]})", "animators/test.json: layers: missing"},
    {"empty layers", R"({"layers":[]})",
     "animators/test.json: layers: must hold at least one layer"},
    {"misspelt field", R"({"layers":[], "paramters":[]})",
     "animators/test.json: paramters: unknown field"},
    {"parameter type", Doc(R"([{"name":"Go","type":"string"}])", States, "[]"),
     "animators/test.json: parameters[0].type: unknown type 'string' (trigger, int, float or "
     "bool)"},
    {"parameter default", Doc(R"([{"name":"Zone","type":"int","default":1.5}])", States, "[]"),
     "animators/test.json: parameters[0].default: must be an integer"},
    {"duplicate parameter",
     Doc(R"([{"name":"Go","type":"trigger"},{"name":"Go","type":"int"}])", States, "[]"),
     "animators/test.json: parameters[1].name: duplicate parameter 'Go'"},
    {"zero length", Doc(Params, R"([{"name":"A","length":0,"loop":true}])", "[]"),
     "animators/test.json: layers[0].states[0].length: must be greater than 0"},
    {"length as text", Doc(Params, R"([{"name":"A","length":"1","loop":true}])", "[]"),
     "animators/test.json: layers[0].states[0].length: must be a number"},
    {"no loop", Doc(Params, R"([{"name":"A","length":1}])", "[]"),
     "animators/test.json: layers[0].states[0].loop: missing"},
    {"state named Any",
     Doc(Params, R"([{"name":"A","length":1,"loop":true},{"name":"Any","length":1,"loop":true}])",
         "[]"),
     "animators/test.json: layers[0].states[1].name: 'Any' is reserved for transitions from any "
     "state"},
    {"unknown default state",
     R"({"layers":[{"defaultState":"Idle","states":[{"name":"A","length":1,"loop":true}]}]})",
     "animators/test.json: layers[0].defaultState: unknown state 'Idle'"},
    {"unknown target state",
     Doc(Params, States,
         R"([{"from":"A","to":"Attack"},{"from":"Attack","to":"A"},{"from":"Any","to":"A"},
             {"from":"A","to":"Atack"}])"),
     "animators/test.json: layers[0].transitions[3].to: unknown state 'Atack'"},
    {"unknown source state", Doc(Params, States, R"([{"from":"B","to":"A"}])"),
     "animators/test.json: layers[0].transitions[0].from: unknown state 'B'"},
    {"unknown condition parameter",
     Doc(Params, States,
         R"([{"from":"A","to":"Attack","conditions":[{"parameter":"Og","mode":"trigger"}]}])"),
     "animators/test.json: layers[0].transitions[0].conditions[0].parameter: unknown parameter "
     "'Og'"},
    {"mode for another type",
     Doc(Params, States,
         R"([{"from":"A","to":"Attack","conditions":[{"parameter":"Go","mode":"equals","value":1}]}])"),
     "animators/test.json: layers[0].transitions[0].conditions[0].mode: mode 'equals' does not "
     "apply to the "
     "trigger parameter 'Go'"},
    {"unknown mode",
     Doc(Params, States,
         R"([{"from":"A","to":"Attack","conditions":[{"parameter":"On","mode":"yes"}]}])"),
     "animators/test.json: layers[0].transitions[0].conditions[0].mode: unknown mode 'yes' "
     "(trigger, equals, "
     "notEqual, greater, less, true or false)"},
    {"comparison without value",
     Doc(Params, States,
         R"([{"from":"A","to":"Attack","conditions":[{"parameter":"Speed","mode":"less"}]}])"),
     "animators/test.json: layers[0].transitions[0].conditions[0].value: missing"},
    {"fractional int threshold",
     Doc(Params, States,
         R"([{"from":"A","to":"Attack","conditions":[{"parameter":"Zone","mode":"greater","value":0.5}]}])"),
     "animators/test.json: layers[0].transitions[0].conditions[0].value: must be an integer"},
    {"exit time as text", Doc(Params, States, R"([{"from":"A","to":"Attack","exitTime":"end"}])"),
     "animators/test.json: layers[0].transitions[0].exitTime: must be a number"},
    {"misspelt exit time", Doc(Params, States, R"([{"from":"A","to":"Attack","exitTim":1}])"),
     "animators/test.json: layers[0].transitions[0].exitTim: unknown field"},
    {"speed parameter of another type",
     Doc(Params, R"([{"name":"A","length":1,"loop":true,"speedParameter":"Zone"}])", "[]"),
     "animators/test.json: layers[0].states[0].speedParameter: 'Zone' is an int parameter, not a "
     "float"},
    {"event after the end",
     Doc(Params,
         R"([{"name":"A","length":1,"loop":true,"events":[{"time":1.5,"function":"Punch"}]}])",
         "[]"),
     "animators/test.json: layers[0].states[0].events[0].time: must lie within the state's length "
     "(0 to 1)"},
    {"event without function",
     Doc(Params, R"([{"name":"A","length":1,"loop":true,"events":[{"time":0.5}]}])", "[]"),
     "animators/test.json: layers[0].states[0].events[0].function: missing"},
    {"event argument",
     Doc(Params,
         R"([{"name":"A","length":1,"loop":true,"events":[{"time":0.5,"function":"Punch","int":"2"}]}])",
         "[]"),
     "animators/test.json: layers[0].states[0].events[0].int: must be an integer"},
    {"event argument beyond 32 bits",
     Doc(Params,
         R"([{"name":"A","length":1,"loop":true,"events":[{"time":0.5,"function":"Punch","int":3000000000}]}])",
         "[]"),
     "animators/test.json: layers[0].states[0].events[0].int: is out of the range of a 32-bit "
     "integer"},
    {"length beyond a float", Doc(Params, R"([{"name":"A","length":1e39,"loop":true}])", "[]"),
     "animators/test.json: layers[0].states[0].length: must be a finite number"},
    {"hook name", Doc(Params, R"([{"name":"A","length":1,"loop":true,"enter":[3]}])", "[]"),
     "animators/test.json: layers[0].states[0].enter[0]: must be a string"},
    {"transform property component",
     Doc(Params,
         R"([{"name":"A","length":1,"loop":true,"tracks":[{"property":"localPosition.w","keys":[[0,1]]}]}])",
         "[]"),
     "animators/test.json: layers[0].states[0].tracks[0].property: unknown transform property "
     "'localPosition.w' (localPosition, localRotation or localScale with .x, .y or .z)"},
    {"property not a name",
     Doc(Params,
         R"([{"name":"A","length":1,"loop":true,"tracks":[{"property":7,"keys":[[0,1]]}]}])", "[]"),
     "animators/test.json: layers[0].states[0].tracks[0].property: must be a string"},
    {"key shape",
     Doc(Params,
         R"([{"name":"A","length":1,"loop":true,"tracks":[{"property":"alpha","keys":[[0,1],[1]]}]}])",
         "[]"),
     "animators/test.json: layers[0].states[0].tracks[0].keys[1]: must be [time, value]"},
    {"exit time of a standing state",
     Doc(Params,
         R"([{"name":"A","length":1,"loop":true,"speed":0},{"name":"B","length":1,"loop":true}])",
         R"([{"from":"A","to":"B","exitTime":0.5}])"),
     "animators/test.json: layers[0].transitions[0].exitTime: is never reached: 'A' has a speed "
     "of 0"},
    {"exit time after the end",
     Doc(Params, States, R"([{"from":"Attack","to":"A","exitTime":1.5}])"),
     "animators/test.json: layers[0].transitions[0].exitTime: is never reached: 'Attack' does "
     "not loop, so its normalized time ends at 1"},
    {"exit time far away", Doc(Params, States, R"([{"from":"A","to":"Attack","exitTime":1e30}])"),
     "animators/test.json: layers[0].transitions[0].exitTime: is never reached: it comes 1e+30 s "
     "into 'A', more than an hour"},
    {"immediate ping-pong",
     Doc(Params, States,
         R"([{"from":"A","to":"Attack","conditions":[{"parameter":"Go","mode":"trigger"}]},
             {"from":"Attack","to":"A"},{"from":"A","to":"Attack","exitTime":0}])"),
     "animators/test.json: layers[0].transitions[2]: goes round in a circle from 'A' with nothing "
     "to wait for: give one of its transitions a condition or an exit time"},
    {"nested too deep", R"({"layers":)" + std::string(300, '[') + std::string(300, ']') + "}",
     "animators/test.json: nested deeper than 256 levels"},
    {"keys out of order",
     Doc(Params,
         R"([{"name":"A","length":1,"loop":true,"tracks":[{"property":"alpha","keys":[[0.5,1],[0.2,0]]}]}])",
         "[]"),
     "animators/test.json: layers[0].states[0].tracks[0].keys[1][0]: keys must be in time order"},
};

// The last argument names each test after its label instead of its index, so a single row can be
// picked out with a test filter.
INSTANTIATE_TEST_SUITE_P(Table, BadDocumentTest, ::testing::ValuesIn(BadDocuments),
                         [](const ::testing::TestParamInfo<BadDocument>& row) {
                             std::string name = row.param.what;
                             for (char& c : name) {
                                 // The cast is needed because isalnum has undefined behaviour for
                                 // a negative char.
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     // GoogleTest accepts only letters, digits and underscores in
                                     // these names, so "immediate ping-pong" becomes
                                     // "immediate_ping_pong". Names must also be unique: labels
                                     // that differ only in punctuation or spaces would collide.
                                     c = '_';
                                 }
                             }
                             return name;
                         });

// The text is 12 characters long and stops inside the array, so the error is expected at column
// 13, just past the end.
TEST(ControllerParseTest, BadJsonNamesTheFileAndWhere) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::Parse(R"({"layers": [)", "animators/cut.json"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test. The remaining
    // words come from the JSON parser and are left open.
    EXPECT_EQ(log.Lines()[0].text.rfind(
                  "animators/cut.json: not valid JSON: parse error at line 1, column 13", 0),
              0u)
        << log.Lines()[0].text;
}

// 1e400 is beyond even a double, whose largest value is about 1.8e308, so it gets another message
// than the 1e39 row of the table. State "B" also lacks its "loop" field, yet only the number is
// reported.
TEST(ControllerParseTest, ANumberTooLargeNamesItsField) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::Parse(
                  Doc(Params,
                      R"([{"name":"A","length":1,"loop":true},{"name":"B","length":1e400}])", "[]"),
                  "animators/big.json"),
              nullptr);
    // Comparing the whole list checks the count, level and text in one step.
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error,
                                                  "animators/big.json: layers[0].states[1].length: "
                                                  "the number 1e400 is too large"}}));
}

TEST(ControllerParseTest, ResolvesNamesAndOrdersEvents) {
    LogCapture log;
    // The events are written out of time order, and "Early" appears twice, to exercise both
    // sorting and the sharing of function names.
    const auto controller = AnimatorController::Parse(
        Doc(Params,
            R"([{"name":"A","length":1,"loop":true,"events":[{"time":0.75,"function":"Late"},
                  {"time":0.25,"function":"Early","int":-3},{"time":0.75,"function":"Early"}]},
                {"name":"Attack","length":0.5,"loop":false}])",
            R"([{"from":"Any","to":"Attack"},{"from":"Attack","to":"A","exitTime":1}])"),
        "animators/test.json");
    ASSERT_NE(controller, nullptr);
    EXPECT_TRUE(log.Lines().empty());
    const AnimatorLayer& layer = controller->Layers().at(0);
    const auto& events = layer.states.at(0).events;
    ASSERT_EQ(events.size(), 3u);
    // Sorted by time, the file's 0.75 Late, 0.25 Early, 0.75 Early becomes 0.25 Early, 0.75 Late,
    // 0.75 Early.
    EXPECT_EQ(events[0].function, "Early");
    EXPECT_EQ(events[0].intArgument, -3);
    // Equal times keep their order in the file.
    EXPECT_EQ(events[1].function, "Late");
    EXPECT_EQ(events[2].function, "Early");
    // Events that call the same function share one index, even with another event between them.
    EXPECT_EQ(events[0].functionIndex, events[2].functionIndex);
    // The lists hold indices into the layer's transitions. Transition 0 comes from "Any" and so
    // belongs to the layer's own list, while transition 1 leaves "Attack" and is listed under that
    // state.
    EXPECT_EQ(layer.anyStateTransitions, std::vector<int>{0});
    EXPECT_EQ(layer.states.at(1).transitions, std::vector<int>{1});
    EXPECT_EQ(controller->ParameterIndex("Speed"), 2);
    // Lookup is case-sensitive, and an unknown name gives -1 instead of an error.
    EXPECT_EQ(controller->ParameterIndex("speed"), -1);
}

// Every number is read as a double, so an integer is any whole number, however it is written.
TEST(ControllerParseTest, IntegersAreWholeNumbersHoweverWritten) {
    LogCapture log;
    // 2.0 must be read as 2 and -1e2 as -100, while the table's 1.5 and 0.5 are refused because
    // they have a fractional part.
    const auto controller = AnimatorController::Parse(
        Doc(R"([{"name":"Zone","type":"int","default":2.0}])",
            R"([{"name":"A","length":1,"loop":true,"events":[{"time":0,"function":"F","int":-1e2}]}])",
            "[]"),
        "animators/test.json");
    // The streamed message is evaluated only when the assertion fails, so reading the first log
    // line does no harm when the log is empty.
    ASSERT_NE(controller, nullptr) << log.Lines().at(0).text;
    EXPECT_EQ(controller->Parameters().at(0).defaultInt, 2);
    EXPECT_EQ(controller->Layers().at(0).states.at(0).events.at(0).intArgument, -100);
}

// Load resolves paths against the global asset root, so the fixture redirects it for the length of
// one test.
class ControllerLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before SetRoot replaces it, or TearDown would restore the test folder.
        _previousRoot = Assets::Root();
        // BOXING_SOURCE_DIR has to be a string literal, since it is joined to the path by literal
        // concatenation.
        Assets::SetRoot(BOXING_SOURCE_DIR "/tests/platform/animation/data");
    }
    // Runs even after a failed ASSERT in the test body, so a failure here does not leave later
    // tests with the wrong root.
    void TearDown() override { Assets::SetRoot(_previousRoot); }

private:
    std::filesystem::path _previousRoot;
};

TEST_F(ControllerLoadTest, LoadsOnceAndSharesTheController) {
    LogCapture log;
    const auto first = AnimatorController::Load("valid.json");
    ASSERT_NE(first, nullptr);
    // This compares pointers: the second call must hand back the same object, not an equal copy.
    // The first result is still held at this point.
    EXPECT_EQ(AnimatorController::Load("valid.json"), first);
    // The source name is the path as given to Load, without the root in front.
    EXPECT_EQ(first->SourceName(), "valid.json");
    EXPECT_EQ(first->Layers().at(0).states.at(1).name, "Attack");
    EXPECT_TRUE(log.Lines().empty());
}

// Each of the three calls must log one line, and the checks below rely on the lines coming in call
// order. For this, missing.json must stay absent from the data folder and broken.json must stay
// malformed.
TEST_F(ControllerLoadTest, UnreadableAndBrokenFilesAreErrorsNamingTheFile) {
    LogCapture log;
    EXPECT_EQ(AnimatorController::Load("missing.json"), nullptr);
    EXPECT_EQ(AnimatorController::Load("broken.json"), nullptr);
    // This path leads straight back to the existing valid.json, yet it is refused: the '..' alone
    // is enough, wherever the path ends up.
    EXPECT_EQ(AnimatorController::Load("../data/valid.json"), nullptr);
    ASSERT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(log.Lines()[0].text.rfind("missing.json: cannot read the file", 0), 0u)
        << log.Lines()[0].text;
    EXPECT_EQ(log.Lines()[1].text.rfind("broken.json: not valid JSON: ", 0), 0u)
        << log.Lines()[1].text;
    EXPECT_EQ(log.Lines()[1].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[2].text,
              "'../data/valid.json': a '..' in an asset path, which may lead out of the asset "
              "folder");
}

}  // namespace
}  // namespace Engine
