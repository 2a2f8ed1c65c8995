// Recordings (--replay) on any text: frames or an error naming the file and line, never a crash;
// and what reads without an error is written out again as the recorder writes it and reads back
// to the very same frames.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "app/InputRecording.h"

namespace {

bool SameFrames(const std::vector<Host::RecordedFrame>& a,
                const std::vector<Host::RecordedFrame>& b) {
    const auto samePointer = [](const Host::PointerEvent& x, const Host::PointerEvent& y) {
        return x.kind == y.kind && x.pointer == y.pointer && x.position == y.position;
    };
    const auto sameFrame = [&](const Host::RecordedFrame& x, const Host::RecordedFrame& y) {
        return x.frame == y.frame && x.screen == y.screen && x.focus == y.focus &&
               x.keysDown == y.keysDown && x.deltaTime == y.deltaTime &&
               std::equal(x.pointers.begin(), x.pointers.end(), y.pointers.begin(),
                          y.pointers.end(), samePointer);
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), sameFrame);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SilenceLog();
    const Host::RecordingReadResult read =
        Host::ReadRecording(Fuzz::Text(data, size), "fuzz.jsonl");
    if (!read.error.empty()) {
        if (!read.frames.empty() || read.error.rfind("fuzz.jsonl:", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    std::string written;
    for (const Host::RecordedFrame& frame : read.frames) {
        written += Host::RecordingLines(frame);
    }
    const Host::RecordingReadResult again = Host::ReadRecording(written, "written.jsonl");
    if (!again.error.empty() || !SameFrames(read.frames, again.frames)) {
        std::abort();
    }
    return 0;
}
