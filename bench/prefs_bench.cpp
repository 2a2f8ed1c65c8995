// The cost of one durable preference write, next to the physical floor: writing and syncing a
// small file in the same folder. Run from a folder on the disk the game would use; /tmp may be a
// RAM disk where a sync costs nothing.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "base/tools/Storage.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// A folder of its own below the current directory, removed afterwards.
class BenchFolder {
public:
    BenchFolder() {
        std::string pattern = (std::filesystem::current_path() / "prefs_bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create " + pattern);
        }
        _path = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

constexpr std::array<char, 16> SmallRecord = {'l', 'i',  'c', 'e', 'n', 's', 'e', '=',
                                              '1', '\n', ' ', ' ', ' ', ' ', ' ', '\n'};

void PreferenceSetIntAndSave(benchmark::State& state) {
    BenchFolder folder;
    Engine::PreferenceStore store(folder.Path() / "prefs.db");
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("license_agreement_shown", ++value & 1);
        if (!store.Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(PreferenceSetIntAndSave)->UseRealTime();

// The game's own path: the property write goes through Storage and the shared store.
void StorageSetLicenseAgreement(benchmark::State& state) {
    BenchFolder folder;
    Engine::PlayerPrefs::SetDataDirectory(folder.Path());
    bool value = false;
    for (auto _ : state) {
        value = !value;
        BaseModule::Tools::Storage::SetLicenseAgreementWasShown(value);
    }
    Engine::PlayerPrefs::SetDataDirectory({});
}
BENCHMARK(StorageSetLicenseAgreement)->UseRealTime();

// What a write costs before its save: the in-memory part of the store.
void PreferenceSetIntUnsaved(benchmark::State& state) {
    BenchFolder folder;
    Engine::PreferenceStore store(folder.Path() / "prefs.db");
    std::int32_t value = 0;
    for (auto _ : state) {
        store.SetInt("fs_visit", ++value);
    }
}
BENCHMARK(PreferenceSetIntUnsaved);

// The usual way a small settings file is rewritten: open, truncate, write, sync, close.
void SmallFileRewriteAndFsync(benchmark::State& state) {
    BenchFolder folder;
    const std::filesystem::path file = folder.Path() / "small.txt";
    for (auto _ : state) {
        const int descriptor = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const bool written = descriptor >= 0 &&
                             ::write(descriptor, SmallRecord.data(), SmallRecord.size()) ==
                                 static_cast<ssize_t>(SmallRecord.size()) &&
                             ::fsync(descriptor) == 0;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        if (!written) {
            state.SkipWithError("write or fsync failed");
            break;
        }
    }
}
BENCHMARK(SmallFileRewriteAndFsync)->UseRealTime();

// The floor: the same bytes over the same place in a file kept open, and one data sync.
void SmallFileOverwriteAndFdatasync(benchmark::State& state) {
    BenchFolder folder;
    const std::filesystem::path file = folder.Path() / "small.txt";
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        state.SkipWithError("open failed");
        return;
    }
    for (auto _ : state) {
        if (::pwrite(descriptor, SmallRecord.data(), SmallRecord.size(), 0) !=
                static_cast<ssize_t>(SmallRecord.size()) ||
            ::fdatasync(descriptor) != 0) {
            state.SkipWithError("write or fdatasync failed");
            break;
        }
    }
    ::close(descriptor);
}
BENCHMARK(SmallFileOverwriteAndFdatasync)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
