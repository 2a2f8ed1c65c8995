#include "app/WindowHost.h"

#include <filesystem>
#include <optional>

#include "app/FrameSource.h"
#include "app/HostSession.h"
#include "app/RunLoop.h"
#include "app/WindowFrames.h"
#include "platform/audio/Sounds.h"
#include "platform/backends/sdl/FrameCapture.h"
#include "platform/backends/sdl/OffscreenTarget.h"
#include "platform/backends/sdl/SoundDevice.h"
#include "platform/core/World.h"

namespace Host {
namespace {

// Offscreen at the fixed step: only the last frame is painted, and written as a picture.
class ScreenshotFrames : public FrameSource {
public:
    ScreenshotFrames(std::filesystem::path file, ScreenSize size)
        : _file(std::move(file)), _size(size), _target(size.width, size.height) {}

    RunKind Kind() const override { return RunKind::Screenshot; }
    void Attach(Engine::World& world) override {
        UseFixedStep(world, _size);
        _capture = &world.Service<Engine::Sdl::FrameCapture>();
        _target.Attach(*_capture);
        // Mixed at the fixed step, far faster than it would be heard: no one's speakers play it,
        // unless SDL_AUDIODRIVER names a device (the disk driver, which keeps it as samples).
        world.Service<Engine::Audio::Sounds>().Attach(Engine::Sdl::SoundDevice::Open("dummy"));
    }
    bool BeginFrame(Engine::World& /*world*/, bool /*personInput*/, bool lastFrame) override {
        // The others need no picture.
        _capture->SetEnabled(lastFrame);
        return true;
    }
    float FrameSeconds() override { return FixedFrameSeconds; }
    int Finish(Engine::World& /*world*/, std::ostream& errors) override {
        if (_capture->Captured() == 0) {
            // The game quit before the last frame: the picture is of the world it left.
            _capture->Capture();
        }
        _target.Present(*_capture);
        if (const std::string failure = _target.SavePng(_file); !failure.empty()) {
            errors << "boxing: can't write the screenshot " << failure << "\n";
            return 1;
        }
        return 0;
    }

private:
    std::filesystem::path _file;
    ScreenSize _size;
    Engine::Sdl::OffscreenTarget _target;
    Engine::Sdl::FrameCapture* _capture = nullptr;
};

}  // namespace

int RunWindowed(const Options& options, std::ostream& trace, std::ostream& errors) {
    return RunSession(options, trace, errors, [&] {
        Engine::Sdl::SteadyPaceClock clock;
        WindowFrames frames(options.size, clock);
        return Play(options, trace, errors, frames);
    });
}

int RunScreenshot(const Options& options, std::ostream& trace, std::ostream& errors) {
    return RunSession(options, trace, errors, [&] {
        ScreenshotFrames frames(*options.screenshot, OffscreenScreen(options));
        return Play(options, trace, errors, frames);
    });
}

}  // namespace Host

// The module's entry points (see WindowEntry.h), unmangled so that the executable finds them.
extern "C" __attribute__((visibility("default"))) int BoxingRunWindowed(
    const Host::Options& options, std::ostream& trace, std::ostream& errors) {
    return Host::RunWindowed(options, trace, errors);
}

extern "C" __attribute__((visibility("default"))) int BoxingRunScreenshot(
    const Host::Options& options, std::ostream& trace, std::ostream& errors) {
    return Host::RunScreenshot(options, trace, errors);
}
