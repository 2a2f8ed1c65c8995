#pragma once

#include <optional>

#include "app/FrameSource.h"
#include "app/HostOptions.h"
#include "platform/backends/sdl/FramePacer.h"
#include "platform/backends/sdl/MainWindow.h"

namespace Engine::Sdl {
class FrameCapture;
}

namespace Host {

// The window's frames: its events each frame, real time paced as the application asks, every
// frame shown. The pace clock decides who keeps the beat: on a desktop the pacer sleeps on the
// steady clock until the next frame is due; in a browser page the page's animation frames are the
// beat, and a clock that never sleeps only measures the time between them.
class WindowFrames : public FrameSource {
public:
    WindowFrames(const std::optional<ScreenSize>& size, Engine::Sdl::PaceClock& clock);

    RunKind Kind() const override { return RunKind::Window; }
    void Attach(Engine::World& world) override;
    bool BeginFrame(Engine::World& world, bool personInput, bool lastFrame) override;
    float FrameSeconds() override;
    void EndFrame(Engine::World& world) override;

private:
    Engine::Sdl::MainWindow _window;
    Engine::Sdl::FrameCapture* _capture = nullptr;
    Engine::Sdl::FramePacer _pacer;
};

}  // namespace Host
