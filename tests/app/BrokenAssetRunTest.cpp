/*
 * Runs the built `boxing` program as a child process on a private copy of the shipped assets,
 * usually after damaging a file there, and compares its exit code, standard error and player's log
 * with what is expected. The fixture makes the copy, and `Boxing` starts the program through the
 * shell and collects the result, so a test has to edit its files before that call. Parameterised
 * suites pair a fault with several ways of starting the program, which must all answer alike. The
 * later tests cover stalls, output that cannot be written and faults the run survives.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

// `boxing` started on a copy of its assets with one file broken: what it says and how it ends.
namespace {

namespace fs = std::filesystem;

// Each test gets its own folder holding the asset copy, the program's data directory and the
// captured stderr, so the source tree is never edited and no run sees another's log.
class BrokenAssetRunTest : public ::testing::Test {
protected:
    // The folder name joins the test's name and the process id, so test processes running side by
    // side do not share one.
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = test->name();
        for (char& c : name) {
            // Parameterised test names hold a slash, as in "IsReportedAsAStall/Headless", which
            // would otherwise become a further directory level in the path.
            c = c == '/' ? '-' : c;
        }
        folder = fs::temp_directory_path() /
                 ("boxing-assets-" + name + "-" + std::to_string(::getpid()));
        // Clears what an earlier process with the same id may have left behind; the copy then
        // starts from an empty folder.
        fs::remove_all(folder);
        fs::create_directories(folder);
        fs::copy(fs::path(BOXING_SOURCE_DIR) / "assets", folder / "assets",
                 fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(folder); }

    // Overwrites the whole file in the copy. The temporary stream is closed at the end of the
    // statement, so the text is on disk before `Boxing` starts the program.
    void Replace(const std::string& asset, const std::string& text) const {
        std::ofstream(folder / "assets" / asset, std::ios::trunc) << text;
    }
    // Gives an empty string when the file cannot be opened; the callers notice because the text
    // they then look for is not found.
    std::string Read(const std::string& asset) const {
        std::ifstream in(folder / "assets" / asset);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The exit code; stderr goes to `errors`, stdout to `output`.
    int Boxing(const std::string& arguments, std::string& errors,
               const std::string& output = "/dev/null") const {
        const fs::path stderrFile = folder / "stderr.txt";
        // Both display variables are removed so that a run never opens a window on the desktop of
        // whoever runs the tests. The paths are quoted, but `arguments` is not: the shell must
        // split "--screenshot /dev/null" into two words, and an empty string must add none.
        const std::string command =
            "env -u DISPLAY -u WAYLAND_DISPLAY BOXING_ASSETS='" + (folder / "assets").string() +
            "' " + std::string(BOXING_BINARY_DIR) + "/src/app/boxing --data-dir '" +
            (folder / "data").string() + "' --reset " + arguments + " >'" + output + "' 2>'" +
            stderrFile.string() + "'";
        // Waits until the program has ended, so the stderr file is complete when it is read below.
        const int status = std::system(command.c_str());
        std::ifstream in(stderrFile);
        errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // A crash cannot pass for an expected result: the shell reports a child killed by a signal
        // as a code above 128, and a shell that did not exit normally itself gives -1, while the
        // tests expect 0 or 1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The player's log file of the run.
    std::string Logged() const {
        std::ifstream in(folder / "data" / "boxing.log");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Every line of `errors` is in the player's log as well, in the same order.
    void ExpectLogged(const std::string& errors) const {
        // The log is read once and searched forwards. The newline added to the search text means a
        // logged line must end where the stderr line ends, though it may have something in front
        // of it. With empty `errors` there is nothing to compare and the check passes, so callers
        // also check the text itself.
        const std::string logged = Logged();
        std::istringstream lines(errors);
        std::size_t from = 0;
        for (std::string line; std::getline(lines, line);) {
            const std::size_t at = logged.find(line + "\n", from);
            // A fatal failure here leaves only this helper; the calling test goes on.
            ASSERT_NE(at, std::string::npos) << line << " is not in the log:\n" << logged;
            // Moving past the match enforces the order, and a line that stderr shows twice must be
            // in the log twice.
            from = at + line.size();
        }
    }

    // Root of everything the test writes: `assets`, `data` and `stderr.txt`.
    fs::path folder;
};

// One core asset replaced as a whole by `text`. `error` is the message without the leading
// "boxing: " and the final newline, which the test adds.
struct BrokenCore {
    const char* name;
    const char* asset;
    const char* text;
    const char* error;
};

// One way of starting the program. `arguments` goes on the command line as it stands; an empty
// string is the ordinary windowed start.
struct RunKind {
    const char* name;
    const char* arguments;
};

class BrokenCoreAssetTest : public BrokenAssetRunTest,
                            public ::testing::WithParamInterface<std::tuple<BrokenCore, RunKind>> {
};

// Standard error is compared in full, so a second message fails the test. For the window run,
// started without a display, this means the broken asset has to be reported before anything is
// said about the missing display.
TEST_P(BrokenCoreAssetTest, StopsTheStartWithOneLineNamingFileAndField) {
    const auto& [broken, kind] = GetParam();
    Replace(broken.asset, broken.text);
    std::string errors;
    EXPECT_EQ(Boxing(kind.arguments, errors), 1);
    EXPECT_EQ(errors, std::string("boxing: ") + broken.error + "\n");
    ExpectLogged(errors);
}

// Three faults by three kinds of run make nine tests. The faults go from shallow to deep: text
// that is no JSON, JSON that breaks a rule of the format, and a machine whose parts are well
// formed but contradict each other, since a state with speed 0 never gets to the exit time of 1.
INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenCoreAssetTest,
    ::testing::Combine(
        ::testing::Values(
            BrokenCore{"FightControllerNotJson", "animators/fight_controller.json", "{",
                       "animators/fight_controller.json: not valid JSON: parse error at line 1, "
                       "column 2: syntax error while parsing object key - unexpected end of "
                       "input; expected string literal"},
            BrokenCore{"FighterWithoutStates", "animators/fighter.json",
                       R"({"layers":[{"defaultState":"A","states":[]}]})",
                       "animators/fighter.json: layers[0].states: must hold at least one state"},
            BrokenCore{"HudStandingStill", "animators/hud.json",
                       R"({"layers":[{"defaultState":"A","states":[
                           {"name":"A","length":1,"loop":true,"speed":0},
                           {"name":"B","length":1,"loop":true}],
                          "transitions":[{"from":"A","to":"B","exitTime":1}]}]})",
                       "animators/hud.json: layers[0].transitions[0].exitTime: is never "
                       "reached: 'A' has a speed of 0"}),
        ::testing::Values(RunKind{"Headless", "--headless"},
                          RunKind{"Screenshot", "--screenshot /dev/null"}, RunKind{"Window", ""})),
    [](const ::testing::TestParamInfo<std::tuple<BrokenCore, RunKind>>& row) {
        // Google Test wants unique names of letters and digits, so the two names are simply
        // joined, as in "HudStandingStillWindow".
        return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name;
    });

// A machine that loads but lacks a name the game binds, the bear's optional one as well.
struct UnboundName {
    const char* name;
    const char* asset;
    // Includes the JSON quotes, so that only the complete name matches and not a longer one that
    // contains it.
    const char* from;
    const char* to;
    // The first line goes without its "boxing: " prefix, which the test adds; further lines carry
    // their own.
    const char* error;
};

class UnboundNameTest : public BrokenAssetRunTest,
                        public ::testing::WithParamInterface<std::tuple<UnboundName, RunKind>> {};

TEST_P(UnboundNameTest, StopsTheStartWithALineForEachUserNamingComponentFileAndName) {
    const auto& [unbound, kind] = GetParam();
    std::string text = Read(unbound.asset);
    const std::string from = unbound.from;
    // Without this check, renaming the parameter in the shipped file would leave the copy
    // undamaged, and the failure would show up later as a wrong exit code.
    ASSERT_NE(text.find(from), std::string::npos);
    // Replaces each occurrence, the declaration as well as the uses, so the machine still agrees
    // with itself and loads; what fails is the game's own lookup of the name. The closing quote
    // keeps the search from finding "Stun" again in the "Stunt" just written.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 1)) {
        text.replace(at, from.size(), unbound.to);
    }
    Replace(unbound.asset, text);
    std::string errors;
    EXPECT_EQ(Boxing(kind.arguments, errors), 1);
    EXPECT_EQ(errors, std::string("boxing: ") + unbound.error + "\n");
}

// The two fighters share one machine file, so one misspelt parameter gives two lines, one for each
// fighter's object. The bear is alone on its file and gives one.
INSTANTIATE_TEST_SUITE_P(
    Assets, UnboundNameTest,
    ::testing::Combine(
        ::testing::Values(
            UnboundName{"FighterWithoutAttack", "animators/fighter.json", "\"Attack\"", "\"Atack\"",
                        "animators/fighter.json: Fighter on 'Pers1_ragdoll': no parameter "
                        "'Attack'\nboxing: animators/fighter.json: Fighter on 'Pers2_ragdoll': no "
                        "parameter 'Attack'"},
            UnboundName{"BearWithoutStun", "animators/bear.json", "\"Stun\"", "\"Stunt\"",
                        "animators/bear.json: Bear on 'Bear': no parameter 'Stun'"}),
        ::testing::Values(RunKind{"Headless", "--headless"},
                          RunKind{"Screenshot", "--screenshot /dev/null"}, RunKind{"Window", ""})),
    [](const ::testing::TestParamInfo<std::tuple<UnboundName, RunKind>>& row) {
        return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name;
    });

// Scene files with faults planted: every one is reported, one line each naming the file, the
// object by its path of names and the field, up to twenty.
struct BrokenScene {
    const char* name;
    const char* asset;
    // Matched character by character, spaces included, so reformatting a shipped scene file means
    // updating the rows that quote it.
    const char* from;
    const char* to;
    // How many of the occurrences of `from` are replaced, from the first.
    int count;
    // The complete standard error, with the prefix and the newline of each line, unlike the
    // `error` of the structs above.
    const char* errors;
};

class PlantedSceneFault : public BrokenAssetRunTest {
protected:
    // Edits the copy of one scene file and writes it back only when all `count` occurrences were
    // found. The assertion inside leaves just this function, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well.
    void Plant(const BrokenScene& broken) const {
        std::string text = Read(broken.asset);
        const std::string from = broken.from;
        std::size_t at = 0;
        for (int i = 0; i < broken.count; ++i) {
            // The next search starts at the text just written, not behind it. With a `count` above
            // 1, `to` must therefore not contain `from`, or the same place would be changed again.
            at = text.find(from, at);
            ASSERT_NE(at, std::string::npos) << "occurrence " << i;
            text.replace(at, from.size(), broken.to);
        }
        Replace(broken.asset, text);
    }
};

class BrokenSceneTest : public PlantedSceneFault,
                        public ::testing::WithParamInterface<BrokenScene> {};

// Run headless only; what matters here is that reading goes on after the first error and the lines
// come out in a fixed order.
TEST_P(BrokenSceneTest, StopsTheStartWithEveryError) {
    const BrokenScene& broken = GetParam();
    ASSERT_NO_FATAL_FAILURE(Plant(broken));
    std::string errors;
    EXPECT_EQ(Boxing("--headless", errors), 1);
    EXPECT_EQ(errors, broken.errors);
}

// One edit can give several lines. The body file is used by both fighters, so its bad shape is
// reported under each one's path. Giving the result window the id "Game" makes that id a duplicate
// and also leaves no window called FightResult, which the game window opens. `windows[2]` counts
// from 0 and is the third entry.
INSTANTIATE_TEST_SUITE_P(
    Assets, BrokenSceneTest,
    ::testing::Values(
        BrokenScene{"NumberedShapeInBothFighters", "scenes/fighter_body.json",
                    "\"shape\": \"Sphere\"", "\"shape\": 9", 1,
                    "boxing: scenes/fighter_body.json: Fight/PlayerContainer/Pers1_ragdoll/Head: "
                    "ShapeRenderer.shape: expected the name of a ShapeType (one of Box, Sphere, "
                    "Capsule, Quad, Disc), found a number\n"
                    "boxing: scenes/fighter_body.json: Fight/EnemyContainer/Pers2_ragdoll/Head: "
                    "ShapeRenderer.shape: expected the name of a ShapeType (one of Box, Sphere, "
                    "Capsule, Quad, Disc), found a number\n"},
        BrokenScene{"UnknownWindowId", "scenes/game_window.json", "\"id\": \"Game\"",
                    "\"id\": \"Gmae\"", 1,
                    "boxing: scenes/game_window.json: GameWindow: GameWindow.id: unknown "
                    "WindowType 'Gmae' (one of License, Game, FightResult, Settings)\n"},
        BrokenScene{"DuplicateWindowId", "scenes/fight_result_window.json",
                    "\"id\": \"FightResult\"", "\"id\": \"Game\"", 1,
                    "boxing: scenes/main.json: Windows: WindowsManager.windows[2]: the window id "
                    "Game is given twice, by scenes/game_window.json: GameWindow and by "
                    "scenes/fight_result_window.json: FightResultWindow\n"
                    "boxing: scenes/game_window.json: GameWindow: GameWindow opens the window "
                    "FightResult, and the WindowsManager on scenes/main.json: Windows has no "
                    "template with that id\n"}),
    [](const ::testing::TestParamInfo<BrokenScene>& row) { return std::string(row.param.name); });

// Plants the same fault many times in one file to check where the report is cut off.
TEST_F(BrokenAssetRunTest, TwentyErrorsAreShownAndTheRestCounted) {
    std::string text = Read("scenes/game_window.json");
    int planted = 0;
    for (std::size_t at = text.find("\"anchor\": \"center\""); at != std::string::npos;
         at = text.find("\"anchor\": \"center\"", at)) {
        // 18 is the length of the text searched for: 8 characters for the quoted key, 2 for the
        // colon and space, and 8 for the quoted value. The new spelling no longer matches, so
        // searching on from the same position finds the next one.
        text.replace(at, 18, "\"anchor\": \"centre\"");
        ++planted;
    }
    // More than are shown, however the screen's file grows.
    ASSERT_GT(planted, 20);
    Replace("scenes/game_window.json", text);
    std::string errors;
    EXPECT_EQ(Boxing("--headless", errors), 1);
    std::istringstream lines(errors);
    std::vector<std::string> shown;
    for (std::string line; std::getline(lines, line);) {
        shown.push_back(line);
    }
    // Twenty errors and the closing line with the count. Fatal, because the loop below indexes the
    // first twenty entries.
    ASSERT_EQ(shown.size(), 21u) << errors;
    EXPECT_EQ(
        shown.front(),
        "boxing: scenes/game_window.json: GameWindow/PlayerHealth/BarBackground: layout.anchor: "
        "no anchor is named "
        "'centre'");
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_NE(shown[i].find(": layout.anchor: no anchor is named 'centre'"), std::string::npos)
            << shown[i];
    }
    // Holds only if each planted anchor gives exactly one error and the file has no others: with
    // 25 planted, the last line says "... and 5 more".
    EXPECT_EQ(shown.back(), "boxing: ... and " + std::to_string(planted - 20) + " more");
    ExpectLogged(errors);
}

// Scene files that read cleanly but take from the scene what a component of it looks for when it
// wakes: the run would follow an empty handle or play no machine. The start stops instead, one
// line for each component that would, naming the file that did.
class MissingPartnerTest : public PlantedSceneFault,
                           public ::testing::WithParamInterface<std::tuple<BrokenScene, RunKind>> {
};

// The errors name the asset folder as "<assets>".
TEST_P(MissingPartnerTest, StopsTheStartNamingTheComponentAndWhatIsMissing) {
    const auto& [missing, kind] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Plant(missing));
    std::string expected = missing.errors;
    const std::string assets = "<assets>";
    // The folder contains the process id, so a row cannot spell out the path. One replacement is
    // enough, as no row uses the placeholder more than once.
    if (const std::size_t at = expected.find(assets); at != std::string::npos) {
        expected.replace(at, assets.size(), (folder / "assets").string());
    }
    std::string errors;
    EXPECT_EQ(Boxing(kind.arguments, errors), 1);
    EXPECT_EQ(errors, expected);
}

// These constants repeat the shipped files' line breaks and indentation. Each window entry is
// removed together with one comma, so that the list stays valid JSON and the run fails on the
// missing window, not on syntax.
constexpr const char* FightController = "\"controller\": \"animators/fight_controller.json\"";
// The window manager's entries in scene 0; the last one is left out with the comma before it.
constexpr const char* GameWindowEntry =
    "{\n              \"file\": \"scenes/game_window.json\"\n            },";
constexpr const char* ResultWindowEntry =
    "{\n              \"file\": \"scenes/fight_result_window.json\"\n            },";
constexpr const char* SettingsWindowEntry =
    ",\n            {\n              \"file\": \"scenes/settings_window.json\"\n            }";

// Thirteen faults by four kinds of run. The dump of a scene is among them, so it too must stop
// with these errors. Switching an object off counts the same as leaving it out: the inactive
// EventSystem is still in the file, yet each of the four windows reports that the scene has none.
// The machine that is no machine is a valid JSON file of another kind, refused at its first
// unknown field.
INSTANTIATE_TEST_SUITE_P(
    Assets, MissingPartnerTest,
    ::testing::Combine(
        ::testing::Values(
            BrokenScene{"SceneWithoutTheFight", "scenes/main.json",
                        "{\n      \"include\": \"scenes/fight.json\"\n    },", "", 1,
                        "boxing: scenes/main.json: Bear: Bear needs a GameController in the "
                        "scene, and scenes/main.json has none\n"
                        "boxing: scenes/game_window.json: GameWindow: GameWindow needs a "
                        "GameController in the scene, and scenes/main.json has none\n"},
            BrokenScene{"FightWithoutItsOpponentScript", "scenes/fight.json",
                        "\"name\": \"OpponentScript\",",
                        "\"name\": \"OpponentScript\", \"active\": false,", 1,
                        "boxing: scenes/fight.json: Fight: GameController needs a "
                        "FighterController in the scene, and scenes/main.json has none\n"},
            BrokenScene{"FlowMachineMissing", "scenes/fight.json", FightController,
                        "\"controller\": \"animators/nope.json\"", 1,
                        "boxing: scenes/fight.json: Fight: Animator.controller: "
                        "animators/nope.json: cannot read the file "
                        "'<assets>/animators/nope.json': No such file or directory\n"},
            BrokenScene{"FlowMachineAFolder", "scenes/fight.json", FightController,
                        "\"controller\": \"animators\"", 1,
                        "boxing: scenes/fight.json: Fight: Animator.controller: animators: not "
                        "a regular file\n"},
            BrokenScene{"FlowMachineEmpty", "scenes/fight.json", FightController,
                        "\"controller\": \"\"", 1,
                        "boxing: scenes/fight.json: Fight: Animator.controller: '': an empty "
                        "asset path\n"},
            BrokenScene{"FlowMachineNoMachine", "scenes/fight.json", FightController,
                        "\"controller\": \"scenes/main.json\"", 1,
                        "boxing: scenes/fight.json: Fight: Animator.controller: "
                        "scenes/main.json: colors: unknown field\n"},
            BrokenScene{"FlowMachineLeftOut", "scenes/fight.json", FightController,
                        "\"controller\": null", 1,
                        "boxing: scenes/fight.json: Fight: Animator.controller: not set, and "
                        "GameController on 'Fight' needs a machine to play\n"},
            BrokenScene{"HudButtonLeftOut", "scenes/game_window.json",
                        "\"button\": \"AttackZones/CHEST\"", "\"button\": null", 1,
                        "boxing: scenes/game_window.json: GameWindow: "
                        "GameWindow.attackZones[1].button: not set\n"},
            BrokenScene{"SettingsToggleLeftOut", "scenes/settings_window.json",
                        "\"soundToggle\": \"Panel/SoundToggle\"", "\"soundToggle\": null", 1,
                        "boxing: scenes/settings_window.json: SettingsWindow: "
                        "SettingsWindow.soundToggle: not set\n"},
            BrokenScene{"ResultWindowLeftOut", "scenes/main.json", ResultWindowEntry, "", 1,
                        "boxing: scenes/game_window.json: GameWindow: GameWindow opens the window "
                        "FightResult, and the WindowsManager on scenes/main.json: Windows has no "
                        "template with that id\n"},
            BrokenScene{"SettingsWindowLeftOut", "scenes/main.json", SettingsWindowEntry, "", 1,
                        "boxing: scenes/game_window.json: GameWindow: GameWindow opens the window "
                        "Settings, and the WindowsManager on scenes/main.json: Windows has no "
                        "template with that id\n"},
            BrokenScene{"FightScreenLeftOut", "scenes/main.json", GameWindowEntry, "", 1,
                        "boxing: scenes/main.json: ApplicationController: ApplicationController "
                        "opens the window Game, and the WindowsManager on scenes/main.json: "
                        "Windows has no template with that id\n"
                        "boxing: scenes/license_window.json: LicenseWindow: LicenseWindow opens "
                        "the window Game, and the WindowsManager on scenes/main.json: Windows has "
                        "no template with that id\n"},
            BrokenScene{
                "EventSystemSwitchedOff", "scenes/main.json", "\"name\": \"EventSystem\",",
                "\"name\": \"EventSystem\", \"active\": false,", 1,
                "boxing: scenes/license_window.json: LicenseWindow: LicenseWindow needs an "
                "EventSystem switched on in the scene, and scenes/main.json has none\n"
                "boxing: scenes/game_window.json: GameWindow: GameWindow needs an "
                "EventSystem switched on in the scene, and scenes/main.json has none\n"
                "boxing: scenes/fight_result_window.json: FightResultWindow: "
                "FightResultWindow needs an EventSystem switched on in the scene, and "
                "scenes/main.json has none\n"
                "boxing: scenes/settings_window.json: SettingsWindow: SettingsWindow needs "
                "an EventSystem switched on in the scene, and scenes/main.json has none\n"}),
        ::testing::Values(RunKind{"Headless", "--headless"},
                          RunKind{"Screenshot", "--screenshot /dev/null"}, RunKind{"Window", ""},
                          RunKind{"DumpScene", "--dump-scene 0"})),
    [](const ::testing::TestParamInfo<std::tuple<BrokenScene, RunKind>>& row) {
        return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name;
    });

// The same for the gallery, scene 1: without the pointer events that turn its pages, its visitor
// would press `>` for ever.
constexpr const char* PagerWithoutPointerEvents =
    "boxing: scenes/gallery.json: Gallery/Pager: PageScrollRect needs an EventSystem switched on "
    "in the scene, and scenes/gallery.json has none\n";

// Switches off the component in one row and its whole object in the other; both must give the same
// line. The row names may repeat those of the suite above because the "Gallery" prefix keeps the
// full test names apart.
INSTANTIATE_TEST_SUITE_P(
    Gallery, MissingPartnerTest,
    ::testing::Combine(
        ::testing::Values(BrokenScene{"EventSystemSwitchedOff", "scenes/gallery.json",
                                      "\"type\": \"EventSystem\"",
                                      "\"type\": \"EventSystem\", \"enabled\": false", 1,
                                      PagerWithoutPointerEvents},
                          BrokenScene{"EventSystemObjectSwitchedOff", "scenes/gallery.json",
                                      "\"name\": \"EventSystem\",",
                                      "\"name\": \"EventSystem\", \"active\": false,", 1,
                                      PagerWithoutPointerEvents}),
        ::testing::Values(RunKind{"Headless", "--gallery --headless"},
                          RunKind{"Screenshot", "--gallery --screenshot /dev/null"},
                          RunKind{"Window", "--gallery"})),
    [](const ::testing::TestParamInfo<std::tuple<BrokenScene, RunKind>>& row) {
        return std::string(std::get<0>(row.param).name) + std::get<1>(row.param).name;
    });

// Covers a run that passes the checks at the start and then gets nowhere, which must end with exit
// code 1 instead of running on.
class StalledFlowTest : public BrokenAssetRunTest, public ::testing::WithParamInterface<RunKind> {};

TEST_P(StalledFlowTest, IsReportedAsAStall) {
    // Loads, and every name the flow binds is there, but the round's first state calls another
    // operation than the flow's: the first round never gets going.
    std::string flow = Read("animators/fight_controller.json");
    // Changes the first occurrence only; 14 is the length of the name. If the name were gone from
    // the shipped file, `replace` would throw and the test would fail there.
    flow.replace(flow.find("OnPhaseStarted"), 14, "OnPhaseStalled");
    Replace("animators/fight_controller.json", flow);
    std::string errors;
    EXPECT_EQ(Boxing(GetParam().arguments, errors), 1);
    // Compares the beginning of the message up to "is in state"; the rest of the line is left
    // open.
    EXPECT_NE(errors.find("boxing: the game stalled: nothing moved on for 60 s of game time and "
                          "the player had nothing to press (window GameWindow, phase RoundStart "
                          "of round 1; animators/fight_controller.json is in state"),
              std::string::npos)
        << errors;
    ExpectLogged(errors);
}

// The screenshot run goes through the window host's loop, offscreen; 4,000 frames are 67 s.
INSTANTIATE_TEST_SUITE_P(
    Runs, StalledFlowTest,
    ::testing::Values(RunKind{"Headless", "--headless"},
                      RunKind{"Screenshot", "--screenshot /dev/null --frames 4000"}),
    [](const ::testing::TestParamInfo<RunKind>& row) { return std::string(row.param.name); });

// What the host itself could not write ends the run with a line on the terminal, and the player's
// log keeps it too: on a phone there is no terminal to read.
struct UnwrittenCase {
    const char* name;
    const char* arguments;
    // Where standard output goes.
    const char* output;
    // Part of the message, looked for anywhere in stderr; the screenshot's row stops before the
    // part that varies.
    const char* error;
};

class UnwrittenOutputTest : public BrokenAssetRunTest,
                            public ::testing::WithParamInterface<UnwrittenCase> {};

// The assets are left whole here; the fault is in where the run writes. The exit code must be 1
// even though the fight or the dump itself went well.
TEST_P(UnwrittenOutputTest, IsAnErrorOnTheTerminalAndInTheLog) {
    const UnwrittenCase& c = GetParam();
    std::string errors;
    EXPECT_EQ(Boxing(c.arguments, errors, c.output), 1);
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
    ExpectLogged(errors);
    EXPECT_NE(Logged().find(c.error), std::string::npos) << Logged();
}

// `/dev/full` accepts being opened and refuses each write as if the disk were full. The trace and
// the scene dump go to standard output, so it is redirected there, while the screenshot gets the
// device as its own file name.
INSTANTIATE_TEST_SUITE_P(
    Writers, UnwrittenOutputTest,
    ::testing::Values(UnwrittenCase{"Trace", "--headless --trace --fights 1", "/dev/full",
                                    "boxing: the trace could not be written in full"},
                      UnwrittenCase{"Screenshot", "--screenshot /dev/full --frames 2", "/dev/null",
                                    "boxing: can't write the screenshot "},
                      UnwrittenCase{"SceneDump", "--dump-scene 0", "/dev/full",
                                    "boxing: standard output could not be written in full"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// One file is no JSON at all, the other is valid JSON of the wrong shape, and the run must still
// end with 0. This differs from the bear with a misspelt parameter above: that machine loads, and
// then the missing name stops the start.
TEST_F(BrokenAssetRunTest, ABrokenOptionalAssetFallsBack) {
    Replace("animators/bear.json", "not a machine");
    Replace("animators/result.json", "[]");
    std::string errors;
    EXPECT_EQ(Boxing("--headless", errors), 0) << errors;
    // Once, naming the scene file and the field that named the machine: the start-up check,
    // which reads the same files, only reports.
    const std::string logged = Logged();
    const std::string line = "scenes/main.json: Bear: Animator.controller: animators/bear.json: ";
    // The second search begins behind the matched text, so one more mention of the file anywhere
    // later in the log fails the test.
    const std::size_t at = logged.find(line);
    ASSERT_NE(at, std::string::npos) << logged;
    EXPECT_EQ(logged.find("animators/bear.json", at + line.size()), std::string::npos) << logged;
}

// Every fight reads the scene afresh and meets the same broken machine: said at the first.
TEST_F(BrokenAssetRunTest, ABrokenOptionalAssetIsSaidOnceForAllTheFights) {
    Replace("animators/bear.json", "not a machine");
    std::string errors;
    // Three fights in one process, so what has already been reported has to be remembered across
    // the reloads of the scene.
    EXPECT_EQ(Boxing("--headless --fights 3", errors), 0) << errors;
    std::ifstream in(folder / "data" / "boxing.log");
    const std::string logged{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t at = logged.find("animators/bear.json");
    ASSERT_NE(at, std::string::npos) << logged;
    EXPECT_EQ(logged.find("animators/bear.json", at + 1), std::string::npos) << logged;
}

}  // namespace
