#include "platform/core/Assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/QuotedText.h"

namespace Engine {
namespace {

// The first of: the developer's BOXING_ASSETS; share/boxing beside the bin/ folder that holds the
// executable, as installed; the source tree's assets/, for a build that was never installed.
std::filesystem::path FindRoot() {
    if (const char* given = std::getenv("BOXING_ASSETS"); given != nullptr && *given != '\0') {
        return given;
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        const std::filesystem::path installed =
            executable.parent_path().parent_path() / "share" / "boxing";
        if (std::filesystem::is_directory(installed / "animators", error)) {
            return installed;
        }
    }
    return BOXING_ASSETS_DIR;
}

std::filesystem::path& RootPath() {
    static std::filesystem::path root = FindRoot();
    return root;
}

// Bumped by SetRoot.
std::uint64_t& Generation() {
    static std::uint64_t generation = 0;
    return generation;
}

}  // namespace

const std::filesystem::path& Assets::Root() {
    return RootPath();
}

void Assets::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    ++Generation();
}

std::uint64_t Assets::FolderGeneration() {
    return Generation();
}

std::filesystem::path Assets::PathOf(std::string_view relative) {
    return RootPath() / relative;
}

std::optional<std::string> Assets::RefusedReference(std::string_view relative) {
    const auto refused = [relative](std::string_view why) {
        return Quoted(relative) + ": " + std::string(why);
    };
    if (relative.empty()) {
        return refused("an empty asset path");
    }
    if (relative.find('\0') != std::string_view::npos) {
        return refused("a NUL byte in an asset path");
    }
    const std::filesystem::path path(relative);
    if (path.has_root_path()) {
        return refused("an absolute path, not one inside the asset folder");
    }
    for (const std::filesystem::path& part : path) {
        if (part == "..") {
            return refused("a '..' in an asset path, which may lead out of the asset folder");
        }
    }
    return std::nullopt;
}

namespace {

// Closes the descriptor however the read ends.
class OpenFile {
public:
    explicit OpenFile(int descriptor) : _descriptor(descriptor) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (_descriptor >= 0) {
            close(_descriptor);
        }
    }
    int Descriptor() const { return _descriptor; }

private:
    int _descriptor;
};

AssetText Failed(std::string error, bool missing = false) {
    return AssetText{std::nullopt, std::move(error), missing};
}

}  // namespace

AssetText Assets::Read(std::string_view relative) {
    if (std::optional<std::string> refused = RefusedReference(relative)) {
        return Failed(std::move(*refused));
    }
    const std::string name(relative);
    const std::filesystem::path path = PathOf(relative);
    // Without O_NONBLOCK, opening a FIFO waits for a writer; the file's kind is then checked on
    // what was opened, so that nothing can be swapped in between the check and the read.
    const auto unreadable = [&name, &path](int cause) {
        return Failed(
            name + ": cannot read the file " + QuotedPath(path) + ": " + std::strerror(cause),
            cause == ENOENT || cause == ENOTDIR);
    };
    const OpenFile file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Descriptor() < 0) {
        return unreadable(errno);
    }
    struct stat status {};
    if (fstat(file.Descriptor(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return Failed(name + ": not a regular file");
    }
    const std::string tooLarge =
        name + ": larger than " + std::to_string(MaxFileBytes / (1024 * 1024)) + " MB";
    if (static_cast<std::uintmax_t>(status.st_size) > MaxFileBytes) {
        return Failed(tooLarge);
    }
    // The size was only what the file had when asked: it may grow while it is read, so no more
    // than one byte past the limit is read.
    std::string text;
    text.resize(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t got = 0;
    while (got <= MaxFileBytes) {
        if (got == text.size()) {
            text.resize(std::min<std::size_t>(text.size() * 2, MaxFileBytes + 1));
        }
        const ssize_t part = read(file.Descriptor(), text.data() + got, text.size() - got);
        if (part < 0 && errno == EINTR) {
            continue;
        }
        if (part < 0) {
            return unreadable(errno);
        }
        if (part == 0) {
            text.resize(got);
            return AssetText{std::move(text), {}, false};
        }
        got += static_cast<std::size_t>(part);
    }
    return Failed(tooLarge);
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
    return std::move(Read(relative).text);
}

}  // namespace Engine
