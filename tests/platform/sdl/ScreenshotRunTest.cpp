#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/QuotedText.h"

// `boxing --screenshot` as a process: what it writes, what it says and how it exits.
namespace {

class ScreenshotRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = std::filesystem::temp_directory_path() /
                 ("boxing-shot-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // The exit code; what the program wrote to stderr goes to `errors`.
    // `shellSetUp` runs first in the same shell, such as a limit on the size of files; what the
    // program writes to stdout goes to `output`.
    int Boxing(const std::string& arguments, std::string* errors = nullptr,
               const std::string& shellSetUp = "", const std::string& output = "/dev/null") const {
        const std::filesystem::path stderrFile = folder / "stderr.txt";
        // No display at all: the offscreen driver must not need one.
        const std::string command =
            shellSetUp + "env -u DISPLAY -u WAYLAND_DISPLAY " + std::string(BOXING_BINARY_DIR) +
            "/src/app/boxing --data-dir '" + (folder / "data").string() + "' " + arguments + " >'" +
            output + "' 2>'" + stderrFile.string() + "'";
        const int status = std::system(command.c_str());
        if (errors != nullptr) {
            std::ifstream in(stderrFile);
            errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Width and height from a PNG file's header, or {0, 0} when it is not one.
    static std::pair<int, int> PngSize(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::array<unsigned char, 24> header{};
        in.read(reinterpret_cast<char*>(header.data()), header.size());
        constexpr std::array<unsigned char, 8> Signature{0x89, 'P',  'N',  'G',
                                                         '\r', '\n', 0x1A, '\n'};
        if (!in || !std::equal(Signature.begin(), Signature.end(), header.begin())) {
            return {0, 0};
        }
        auto number = [&](std::size_t at) {
            return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) |
                   header[at + 3];
        };
        return {number(16), number(20)};
    }

    std::filesystem::path folder;
};

TEST_F(ScreenshotRunTest, WritesTheLastFrameAsAPortraitPng) {
    const std::filesystem::path shot = folder / "shot.png";
    std::string errors;
    EXPECT_EQ(Boxing("--screenshot '" + shot.string() + "' --frames 5 --reset", &errors), 0)
        << errors;
    EXPECT_EQ(PngSize(shot), (std::pair{720, 1280}));
}

TEST_F(ScreenshotRunTest, SizeGivesThePicturesShape) {
    for (const auto& [size, expected] :
         {std::pair{"360x780", std::pair{360, 780}}, std::pair{"1560x720", std::pair{1560, 720}}}) {
        const std::filesystem::path shot = folder / (std::string(size) + ".png");
        std::string errors;
        EXPECT_EQ(Boxing("--screenshot '" + shot.string() + "' --reset --size " + size, &errors), 0)
            << errors;
        EXPECT_EQ(PngSize(shot), expected) << size;
    }
}

TEST_F(ScreenshotRunTest, AFileThatCannotBeWrittenIsAnErrorNamingIt) {
    const std::filesystem::path shot = folder / "no such folder" / "shot.png";
    std::string errors;
    EXPECT_EQ(Boxing("--screenshot '" + shot.string() + "'", &errors), 1);
    EXPECT_NE(errors.find(Engine::QuotedPath(shot)), std::string::npos) << errors;
}

// After the fight (about 1,900 frames) the result stays on the screen for more than a minute of
// game time, its buttons waiting to be pressed: a wait for the player, not a stall.
TEST_F(ScreenshotRunTest, AResultWaitingForThePlayerIsNoStall) {
    const std::filesystem::path shot = folder / "shot.png";
    std::string errors;
    EXPECT_EQ(Boxing("--screenshot '" + shot.string() + "' --frames 6000 --reset", &errors), 0)
        << errors;
    EXPECT_EQ(errors.find("stalled"), std::string::npos) << errors;
}

TEST_F(ScreenshotRunTest, AFullDeviceIsAnError) {
    std::string errors;
    EXPECT_EQ(Boxing("--screenshot /dev/full", &errors), 1);
    EXPECT_NE(errors.find("'/dev/full': could not be written (No space left on device)"),
              std::string::npos)
        << errors;
}

TEST_F(ScreenshotRunTest, ATraceThatCannotBeWrittenIsAnError) {
    std::string errors;
    EXPECT_EQ(Boxing("--screenshot '" + (folder / "shot.png").string() + "' --trace", &errors, "",
                     "/dev/full"),
              1);
    EXPECT_NE(errors.find("boxing: the trace could not be written in full"), std::string::npos)
        << errors;
}

// As on a disk that fills up part way: the file-size limit cuts the PNG short, whoever runs it.
TEST_F(ScreenshotRunTest, AShortWriteLeavesNoPartOfThePicture) {
    const std::filesystem::path shot = folder / "shot.png";
    std::string errors;
    EXPECT_EQ(
        Boxing("--screenshot '" + shot.string() + "'", &errors, "trap '' XFSZ; ulimit -f 4; "), 1);
    EXPECT_NE(errors.find(Engine::QuotedPath(shot) + ": could not be written (File too large)"),
              std::string::npos)
        << errors;
    EXPECT_FALSE(std::filesystem::exists(shot));
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find("shot.png"), std::string::npos)
            << entry.path();
    }
}

TEST_F(ScreenshotRunTest, BadOrMisplacedOptionsAreRefused) {
    struct Case {
        const char* arguments;
        const char* named;
    };
    for (const Case& c :
         {Case{"--screenshot", "--screenshot"}, Case{"--screenshot x.png --frames 0", "--frames"},
          Case{"--screenshot x.png --frames many", "--frames"}, Case{"--frames 3", "--frames"},
          Case{"--screenshot x.png --headless", "--screenshot"},
          Case{"--screenshot x.png --size 10000x10", "--size"}}) {
        SCOPED_TRACE(c.arguments);
        std::string errors;
        EXPECT_EQ(Boxing(c.arguments, &errors), 2);
        EXPECT_EQ(errors.rfind(std::string("boxing: ") + c.named, 0), 0u) << errors;
    }
}

}  // namespace
