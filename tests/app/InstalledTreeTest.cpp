#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// This build installed with `cmake --install` into a folder of its own, and the installed game
// started from yet another folder: it must find its assets beside its executable.
namespace {

namespace fs = std::filesystem;

class InstalledTreeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = fs::temp_directory_path() / ("boxing-installed-" + std::to_string(::getpid()));
        fs::remove_all(root);
        const std::string install = std::string(BOXING_CMAKE_COMMAND) + " --install '" +
                                    BOXING_BINARY_DIR + "' --prefix '" + (root / "usr").string() +
                                    "' >/dev/null";
        installed = std::system(install.c_str()) == 0;
        fs::create_directories(root / "elsewhere");
    }
    static void TearDownTestSuite() { fs::remove_all(root); }

    // Runs the installed game in root/elsewhere, with no developer override of the assets.
    static int Installed(const std::string& arguments, std::string& output) {
        const fs::path outputFile = root / "output.txt";
        const std::string command =
            "cd '" + (root / "elsewhere").string() + "' && env -u BOXING_ASSETS '" +
            (root / "usr" / "bin" / "boxing").string() + "' " + arguments + " --data-dir '" +
            (root / "data").string() + "' >'" + outputFile.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(outputFile);
        output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static inline fs::path root;
    static inline bool installed = false;
};

TEST_F(InstalledTreeTest, PutsTheGameInBinAndItsAssetsInShare) {
    ASSERT_TRUE(installed);
    EXPECT_TRUE(fs::is_regular_file(root / "usr" / "bin" / "boxing"));
    for (const char* asset : {"animators/fight_controller.json", "animators/fighter.json",
                              "animators/hud.json", "Localization/localizedText_en.json"}) {
        EXPECT_TRUE(fs::is_regular_file(root / "usr" / "share" / "boxing" / asset)) << asset;
    }
}

TEST_F(InstalledTreeTest, PlaysAFightFromAnotherFolderOnTheInstalledAssets) {
    ASSERT_TRUE(installed);
    std::string output;
    EXPECT_EQ(Installed("--headless --trace --reset", output), 0) << output;
    EXPECT_NE(output.find("\"event\":\"result\""), std::string::npos) << output;

    // The installed copy, and not the sources it was built from, is what the game reads.
    const fs::path hud = root / "usr" / "share" / "boxing" / "animators" / "hud.json";
    std::ofstream(hud, std::ios::trunc) << "{}";
    EXPECT_EQ(Installed("--headless", output), 1);
    EXPECT_EQ(output, "boxing: animators/hud.json: layers: missing\n");
    fs::remove(hud);
}

TEST_F(InstalledTreeTest, DrawsAScreenshotThroughTheInstalledWindowModule) {
    ASSERT_TRUE(installed);
    const fs::path shot = root / "shot.png";
    std::string output;
    EXPECT_EQ(Installed("--screenshot '" + shot.string() + "' --frames 2 --reset", output), 0)
        << output;
    EXPECT_GT(fs::file_size(shot), 0u) << output;

    // Without its module the installed game still plays headless, and says what is missing when
    // asked to draw.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "usr")) {
        if (entry.path().filename() == "boxing_window.so") {
            fs::rename(entry.path(), root / "set-aside.so");
            break;
        }
    }
    EXPECT_EQ(Installed("--headless --reset", output), 0) << output;
    EXPECT_EQ(Installed("--screenshot '" + shot.string() + "' --frames 2", output), 1);
    EXPECT_NE(output.find("boxing_window.so"), std::string::npos) << output;
}

}  // namespace
