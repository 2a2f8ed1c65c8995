/*
 * Runs the built example programs as separate processes and checks the exit status and the exact
 * text they write. RunExample writes the input to a file, has the shell run the binary with its
 * three standard streams redirected, then reads both outputs back into an ExampleRun. Table rows
 * drive the triangulate and gradient_mesh cases, where output is expected on one stream and the
 * other must stay empty. Two further tests cover what a row can't express: a long result checked
 * in fragments, and signed_request talking to local servers that must be listening before the
 * program starts.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/LoopbackHttpServer.h"

namespace {

namespace fs = std::filesystem;

// The status stays at -1 when the command did not exit normally, a value outside the 0 to 255 of a
// real exit status, so no expected status can match it by accident.
struct ExampleRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Copies the whole file through its stream buffer, newlines included. A file that can't be opened
// gives an empty string rather than an error, so a missing output looks the same as an empty one.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs an example as a script would: `input` on standard input, both outputs kept apart.
ExampleRun RunExample(const std::string& name, const std::string& input,
                      const std::string& arguments = "") {
    // One folder per test, since ctest runs the cases side by side.
    std::string folder = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A parameterized test's name holds a slash, as in
    // "PrintsJsonOrOneLineNamingWhatIsWrong/TriangulateSquare", which would be taken as a folder
    // separator in the path.
    std::replace(folder.begin(), folder.end(), '/', '_');
    const fs::path dir = fs::path(testing::TempDir()) / ("example_" + name + "_" + folder);
    fs::create_directories(dir);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the shell opens the file for reading.
    std::ofstream(dir / "in") << input;
    // The arguments are put in unquoted so that the shell splits them into words: "POST url
    // name=Ann score=10" reaches the program as four arguments. With none given, only extra spaces
    // remain.
    const std::string command = std::string(BOXING_BINARY_DIR) + "/examples/" + name + " " +
                                arguments + " < " + (dir / "in").string() + " > " +
                                (dir / "out").string() + " 2> " + (dir / "err").string();
    // Waits for the command to end, so both output files are complete when they are read below.
    // The value is a wait status, not an exit code, and has to be decoded with the macros.
    const int raw = std::system(command.c_str());
    ExampleRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadFile(dir / "out");
    run.err = ReadFile(dir / "err");
    return run;
}

// One row of the table. The name becomes the end of the test's name, and through it part of the
// working folder, so it must be unique within the suite and hold only letters, digits and
// underscores.
struct ExampleCase {
    std::string name;
    std::string example;
    std::string input;
    int status;
    // The whole of standard output on success; the one line on standard error otherwise.
    std::string output;
};

// GoogleTest finds this by argument-dependent lookup and uses it when it describes a row's
// parameter, so the text shows the command rather than the struct's raw bytes.
void PrintTo(const ExampleCase& c, std::ostream* out) {
    *out << c.example << " < " << c.input;
}

class ExamplesTest : public ::testing::TestWithParam<ExampleCase> {};

// The expected text belongs to standard output for status 0 and to standard error for any other.
// The opposite stream must be empty, so a partial result printed before an error fails the test
// too.
TEST_P(ExamplesTest, PrintsJsonOrOneLineNamingWhatIsWrong) {
    const ExampleCase& c = GetParam();
    const ExampleRun run = RunExample(c.example, c.input);
    EXPECT_EQ(run.status, c.status);
    if (c.status == 0) {
        EXPECT_EQ(run.out, c.output);
        EXPECT_EQ(run.err, "");
    } else {
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.output);
    }
}

// A rectangle 100 wide and 50 high as two triangles, three vertices each. The corners (0,0) and
// (100,50) appear twice because the stream has no shared vertices; the edge between them is the
// diagonal.
const std::string Quad = R"([{"position":[0,0,0]},{"position":[0,50,0]},{"position":[100,50,0]},)"
                         R"({"position":[100,50,0]},{"position":[100,0,0]},{"position":[0,0,0]}])";

// Output is compared to the byte, so index order and the closing newline count. A simple outline
// of n points gives n - 2 triangles: the square's 4 points make 2 triangles, 6 indices, and the
// L's 6 points make 4, 12 indices. Two points are valid input with an empty result, status 0,
// while malformed input gives status 2. The broken JSON is 7 characters long, so its error is
// reported at column 8, one past the end.
INSTANTIATE_TEST_SUITE_P(
    Runs, ExamplesTest,
    ::testing::Values(
        ExampleCase{"TriangulateSquare", "triangulate", "[[0,0],[1,0],[1,1],[0,1]]", 0,
                    "[3,2,1,1,0,3]\n"},
        ExampleCase{"TriangulateL", "triangulate", "[[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]]", 0,
                    "[0,5,3,3,2,0,5,4,3,2,1,0]\n"},
        ExampleCase{"TriangulateTooFewPoints", "triangulate", "[[0,0],[1,0]]", 0, "[]\n"},
        ExampleCase{"TriangulateNotJson", "triangulate", "[[0,0],", 2,
                    "triangulate: standard input: not valid JSON: parse error at line 1, column "
                    "8: syntax error while parsing value - unexpected end of input; expected '[', "
                    "'{', or a literal\n"},
        ExampleCase{"TriangulateBadPoint", "triangulate", R"([[0,0],[1,"y"]])", 2,
                    "triangulate: point 1 y is a string, not a number\n"},
        ExampleCase{"TriangulateNotAnArray", "triangulate", "{}", 2,
                    "triangulate: the input is an object, not an array\n"},
        ExampleCase{"GradientDefaultQuad", "gradient_mesh", R"({"vertices":)" + Quad + "}", 0,
                    R"({"vertices":[{"position":[0,0,0],"color":[0,0,0,255],"uv0":[0,0]},)"
                    R"({"position":[0,50,0],"color":[0,0,0,255],"uv0":[0,0]},)"
                    R"({"position":[100,50,0],"color":[255,255,255,255],"uv0":[0,0]},)"
                    R"({"position":[100,50,0],"color":[255,255,255,255],"uv0":[0,0]},)"
                    R"({"position":[100,0,0],"color":[255,255,255,255],"uv0":[0,0]},)"
                    R"({"position":[0,0,0],"color":[0,0,0,255],"uv0":[0,0]}],)"
                    R"("triangles":[0,1,2,3,4,5]})"
                    "\n"},
        ExampleCase{"GradientRadialCounts", "gradient_mesh",
                    R"({"type":"Radial","blend":"Override","modifyVertices":false,"vertices":)" +
                        Quad + "}",
                    0,
                    R"({"vertices":[{"position":[0,0,0],"color":[255,255,255,255],"uv0":[0,0]},)"
                    R"({"position":[0,50,0],"color":[255,255,255,255],"uv0":[0,0]},)"
                    R"({"position":[100,50,0],"color":[255,255,255,255],"uv0":[0,0]},)"
                    R"({"position":[100,50,0],"color":[255,255,255,255],"uv0":[0,0]},)"
                    R"({"position":[100,0,0],"color":[255,255,255,255],"uv0":[0,0]},)"
                    R"({"position":[0,0,0],"color":[255,255,255,255],"uv0":[0,0]}],)"
                    R"("triangles":[0,1,2,3,4,5]})"
                    "\n"},
        ExampleCase{"GradientStreamNotWholeTriangles", "gradient_mesh",
                    R"({"vertices":[{"position":[0,0,0]},{"position":[1,0,0]}]})", 2,
                    "gradient_mesh: vertices has 2 entries, which is not a whole number of "
                    "triangles (a multiple of 3)\n"},
        ExampleCase{"GradientUnknownBlend", "gradient_mesh", R"({"blend":"Screen","vertices":[]})",
                    2,
                    "gradient_mesh: blend is \"Screen\", not one of \"Override\", \"Add\", "
                    "\"Multiply\"\n"},
        ExampleCase{"GradientColourOutOfRange", "gradient_mesh",
                    R"({"vertices":[{"position":[0,0,0],"color":[0,0,300,255]},)"
                    R"({"position":[1,0,0]},{"position":[0,1,0]}]})",
                    2,
                    "gradient_mesh: vertices[0].color[2] must be a whole number from 0 to "
                    "255\n"},
        ExampleCase{"GradientUnknownSetting", "gradient_mesh", R"({"zoomm":2,"vertices":[]})", 2,
                    "gradient_mesh: \"zoomm\" is not a setting of the effect\n"},
        ExampleCase{"GradientWrongType", "gradient_mesh", R"({"modifyVertices":1,"vertices":[]})",
                    2, "gradient_mesh: modifyVertices is a number, not true or false\n"}),
    [](const ::testing::TestParamInfo<ExampleCase>& row) { return row.param.name; });

// A key halfway cuts the quad's two triangles into three each, along x = 50.
TEST(ExamplesGradientTest, AKeyHalfwaySplitsTheQuadAlongIt) {
    const ExampleRun run =
        RunExample("gradient_mesh",
                   R"({"colorKeys":[[1,0,0,0],[0,1,0,0.5],[0,0,1,1]],"vertices":)" + Quad + "}");
    // Stops here on failure and shows the program's own error, since the searches below would say
    // nothing useful about an empty output.
    ASSERT_EQ(run.status, 0) << run.err;
    // Vertices 0 to 4 belong to the first triangle and 5 to 9 to the second: three corners and two
    // cut points each. That makes 2 x 3 triangles, 18 indices. Including the closing brackets in
    // the search makes sure that no further index follows.
    EXPECT_NE(run.out.find(R"("triangles":[0,2,3,0,3,1,2,4,3,5,6,7,6,8,9,6,9,7]})"),
              std::string::npos)
        << run.out;
    // The diagonal from (0,0) to (100,50) crosses x = 50 at y = 25. The key at 0.5 is pure green,
    // given as 0 to 1 in the settings and printed as 0 to 255.
    EXPECT_NE(run.out.find(R"({"position":[50,25,0],"color":[0,255,0,255],"uv0":[0,0]})"),
              std::string::npos);
}

// signed_request as a person runs it: the body on stdout, or the error on stderr, which gives a
// refused redirect's status.
TEST(ExamplesSignedRequestTest, PrintsTheBodyOrAnErrorThatGivesTheStatus) {
    // Declared before the server whose handler refers to it, so it is destroyed after that server
    // and the reference stays valid throughout.
    Testing::LoopbackHttpServer elsewhere([](const Testing::ReceivedRequest&) {
        return Testing::CannedAnswer{200, "elsewhere"};
    });
    Testing::LoopbackHttpServer server([&elsewhere](const Testing::ReceivedRequest& request) {
        if (request.target == "/moved") {
            return Testing::CannedAnswer{
                .status = 302, .body = "", .headers = {{"Location", elsewhere.Url("/score")}}};
        }
        // Echoes the request body, so the program's output shows how the name and score arguments
        // were encoded.
        return Testing::CannedAnswer{200, "saved " + request.body};
    });

    const ExampleRun saved =
        RunExample("signed_request", "", "POST " + server.Url("/score") + " name=Ann score=10");
    EXPECT_EQ(saved.status, 0) << saved.err;
    // The two arguments arrive joined by an ampersand in the order given. The server's answer has
    // no newline, so the one at the end comes from the program.
    EXPECT_EQ(saved.out, "saved name=Ann&score=10\n");

    const ExampleRun moved = RunExample("signed_request", "", "GET " + server.Url("/moved"));
    EXPECT_EQ(moved.status, 1);
    EXPECT_EQ(moved.out, "");
    EXPECT_EQ(moved.err,
              "signed_request: Redirect not followed: status 302 points to another scheme, host "
              "or port\n");
    // The error text alone would not show that the second server was left alone; its own count
    // does.
    EXPECT_EQ(elsewhere.ReceivedCount(), 0u);
}

}  // namespace
