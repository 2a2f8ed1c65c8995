// Scene files on any text, with the files they name: the input is a small asset folder, split
// into files by header lines,
//
//     {"objects": [{"name": "a", "include": "scenes/part.json"}]}
//     --- scenes/part.json
//     {"objects": [{"name": "b", "components": [{"type": "Animator",
//                                                "controller": "animators/m.json"}]}]}
//     --- animators/m.json
//     {"layers": [...]}
//
// the text before the first header being scenes/fuzz.json, the scene read. It is read with every
// layer's components, as the game reads its scenes: errors or objects, never a crash. A scene the
// start-up check passes is loaded into a live world and run for a few frames, where every
// component wakes and finds what the check promised it; and what reads without an error is
// written out and reads back without one.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "game/scenes/GameComponents.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scenes/SceneFile.h"
#include "platform/ui/Screen.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view SceneRead = "scenes/fuzz.json";
constexpr std::string_view Header = "--- ";
constexpr int FramesRun = 20;

// A folder of this process's own, for the files of one input at a time; gone with the process.
class ScratchFolder {
public:
    ScratchFolder()
        : _path(fs::temp_directory_path() / ("boxing-fuzz-" + std::to_string(::getpid()))) {
        fs::remove_all(_path);
        fs::create_directories(_path);
    }
    ~ScratchFolder() {
        std::error_code error;
        fs::remove_all(_path, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return _path; }

private:
    fs::path _path;
};

const fs::path& Folder() {
    static const ScratchFolder folder;
    return folder.Path();
}

void WriteFile(std::string_view path, std::string_view text) {
    // A name that is no file inside the folder is left out, as the reader would refuse it.
    if (Engine::Assets::RefusedReference(path)) {
        return;
    }
    const fs::path file = Folder() / "assets" / path;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The input's files into a fresh asset folder, which the engine then reads from.
void WriteFiles(std::string_view input) {
    std::error_code error;
    fs::remove_all(Folder() / "assets", error);
    fs::create_directories(Folder() / "assets", error);
    std::string_view path = SceneRead;
    std::size_t start = 0;
    while (true) {
        std::size_t header = input.find(std::string("\n").append(Header), start);
        const std::size_t end = header == std::string_view::npos ? input.size() : header + 1;
        WriteFile(path, input.substr(start, end - start));
        if (header == std::string_view::npos) {
            break;
        }
        header += 1 + Header.size();
        const std::size_t lineEnd = input.find('\n', header);
        path = input.substr(
            header, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - header);
        start = lineEnd == std::string_view::npos ? input.size() : lineEnd + 1;
    }
    // Bumps the folder's generation, so that nothing read from the last input's files is kept.
    Engine::Assets::SetRoot(Folder() / "assets");
}

void RunChecked() {
    Engine::World world;
    Engine::Application::Attach(world);
    world.Service<Engine::UI::Screen>().SetSize(720, 1280);
    world.RegisterScene(0, [](Engine::World& w) { Engine::LoadSceneFile(w, SceneRead); });
    world.LoadScene(0);
    for (int i = 0; i < FramesRun; ++i) {
        world.Step(1.0f / 60.0f);
    }
}

// Under templates, which never wake: what is read here is only written and read again.
void ReadWrittenBack() {
    Engine::World world;
    Engine::SceneObject& holder = world.Template("holder", [](Engine::SceneObject&) {});
    if (!Engine::LoadSceneFile(world, SceneRead, &holder).empty()) {
        return;
    }
    const std::string written = Engine::WriteChildrenText(world, holder, false);
    Engine::SceneObject& again = world.Template("again", [](Engine::SceneObject&) {});
    if (!Engine::ReadSceneText(world, written, "scenes/written.json", &again).empty()) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SilenceLog();
    FillComponentRegistry();
    static const bool prefsKept = (Engine::PlayerPrefs::SetDataDirectory(Folder() / "data"), true);
    static_cast<void>(prefsKept);
    WriteFiles(Fuzz::Text(data, size));
    if (Engine::CheckSceneFile(SceneRead).empty()) {
        RunChecked();
    }
    ReadWrittenBack();
    return 0;
}
