/*
 * Checks which asset paths can be read and how a failure is reported: text holds the content on
 * success, missing is set for a file that is not there but not for a refused one, and error names
 * the path. The refused references are judged by the path alone and need no files. The other tests
 * point the asset root, which the whole process shares, at a temporary folder and put the old root
 * back afterwards.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/core/Assets.h"
#include "platform/prefs/TemporaryFolder.h"

namespace Engine {
namespace {

// A reference that is no path inside the asset folder is refused before anything is opened.
struct RefusedReference {
    // Becomes part of the test's name, so googletest needs it to be unique and made of letters,
    // digits or underscores.
    std::string name;
    std::string path;
    std::string error;
};

class RefusedReferenceTest : public ::testing::TestWithParam<RefusedReference> {};

TEST_P(RefusedReferenceTest, IsRefusedNamingThePath) {
    const AssetText read = Assets::Read(GetParam().path);
    EXPECT_FALSE(read.text.has_value());
    EXPECT_FALSE(read.missing);
    EXPECT_EQ(read.error, GetParam().error);
}

// The NUL case passes its length, 16 + 1 + 4 = 21, because a string built from the bare literal
// would end at the NUL. The expected message spells that byte out as text.
const RefusedReference RefusedReferences[] = {
    {"Absolute", "/etc/passwd", "'/etc/passwd': an absolute path, not one inside the asset folder"},
    {"UpOutOfTheFolder", "../x",
     "'../x': a '..' in an asset path, which may lead out of the asset folder"},
    {"UpThroughAFolder", "scenes/../../x",
     "'scenes/../../x': a '..' in an asset path, which may lead out of the asset folder"},
    {"Empty", "", "'': an empty asset path"},
    {"WithNul", std::string("scenes/main.json\0.txt", 21),
     "'scenes/main.json\\x00.txt': a NUL byte in an asset path"},
};

std::string RefusedReferenceName(const ::testing::TestParamInfo<RefusedReference>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Paths, RefusedReferenceTest, ::testing::ValuesIn(RefusedReferences),
                         RefusedReferenceName);

// An asset folder of the test's own, with a scenes/ folder in it.
class AssetFolderTest : public ::testing::Test {
protected:
    AssetFolderTest() : _previousRoot(Assets::Root()) {
        Assets::SetRoot(_folder.Path());
        std::filesystem::create_directories(_folder.Path() / "scenes");
    }
    // This body runs before _folder is destroyed, so the root stops pointing at the folder while
    // that member still exists.
    ~AssetFolderTest() override { Assets::SetRoot(_previousRoot); }

    std::filesystem::path PathOf(const std::string& relative) const {
        return _folder.Path() / relative;
    }

private:
    Testing::TemporaryFolder _folder;
    std::filesystem::path _previousRoot;
};

TEST_F(AssetFolderTest, ReadsAFileInsideTheFolderAndThroughALinkInsideIt) {
    Testing::WriteBytes(PathOf("scenes/main.json"), "{}");
    // A relative link target is resolved from the link's own folder, so this means
    // scenes/main.json.
    std::filesystem::create_symlink("main.json", PathOf("scenes/alias.json"));
    EXPECT_EQ(Assets::Read("scenes/main.json").text, "{}");
    EXPECT_EQ(Assets::Read("./scenes/alias.json").text, "{}");
}

TEST_F(AssetFolderTest, AMissingFileIsMissingAndNamed) {
    const AssetText read = Assets::Read("scenes/nothing.json");
    EXPECT_FALSE(read.text.has_value());
    EXPECT_TRUE(read.missing);
    EXPECT_TRUE(read.error.starts_with("scenes/nothing.json: cannot read the file ")) << read.error;
}

// Opening a FIFO for reading would wait for a writer, and /dev/zero never ends: neither is read.
TEST_F(AssetFolderTest, AFifoADeviceAndAFolderAreNoFiles) {
    ASSERT_EQ(mkfifo(PathOf("scenes/fifo.json").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", PathOf("scenes/zero.json"));
    std::filesystem::create_directories(PathOf("scenes/folder.json"));
    // Naming the type std::string turns the literals into strings, which lets the message below be
    // joined with +.
    for (const std::string name : {"scenes/fifo.json", "scenes/zero.json", "scenes/folder.json"}) {
        const AssetText read = Assets::Read(name);
        EXPECT_FALSE(read.text.has_value()) << name;
        // Something does exist at each path, so this failure must differ from a missing file.
        EXPECT_FALSE(read.missing) << name;
        EXPECT_EQ(read.error, name + ": not a regular file");
    }
}

TEST_F(AssetFolderTest, AFileOverTheLimitIsRefusedAndOneAtItIsRead) {
    // Sparse: the test writes no 64 MB to disk.
    Testing::WriteBytes(PathOf("scenes/x.json"), "");
    std::filesystem::resize_file(PathOf("scenes/x.json"), Assets::MaxFileBytes + 1);
    const AssetText over = Assets::Read("scenes/x.json");
    EXPECT_FALSE(over.text.has_value());
    EXPECT_EQ(over.error, "scenes/x.json: larger than 64 MB");

    // One byte less than before: the limit itself is still allowed.
    std::filesystem::resize_file(PathOf("scenes/x.json"), Assets::MaxFileBytes);
    const AssetText at = Assets::Read("scenes/x.json");
    ASSERT_TRUE(at.text.has_value()) << at.error;
    EXPECT_EQ(at.text->size(), Assets::MaxFileBytes);
}

}  // namespace
}  // namespace Engine
