#include "app/WindowFrames.h"

#include <algorithm>

#include "platform/audio/Sounds.h"
#include "platform/backends/sdl/FrameCapture.h"
#include "platform/backends/sdl/SoundDevice.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"

namespace Host {
namespace {

// A frame that took longer (a stall, a window being dragged, a page in a hidden tab) still moves
// the game on by this much only, so that nothing jumps through a wall or skips a phase.
constexpr float LongestFrameSeconds = 0.1f;

Engine::Sdl::MainWindow::Settings Settings(const std::optional<ScreenSize>& size) {
    Engine::Sdl::MainWindow::Settings settings;
    if (size) {
        settings.width = size->width;
        settings.height = size->height;
    }
    return settings;
}

}  // namespace

WindowFrames::WindowFrames(const std::optional<ScreenSize>& size, Engine::Sdl::PaceClock& clock)
    : _window(Settings(size)), _pacer(clock) {}

void WindowFrames::Attach(Engine::World& world) {
    _window.SyncScreen(world);
    _capture = &world.Service<Engine::Sdl::FrameCapture>();
    _window.Attach(*_capture);
    world.Service<Engine::Audio::Sounds>().Attach(Engine::Sdl::SoundDevice::Open());
}

bool WindowFrames::BeginFrame(Engine::World& world, bool personInput, bool /*lastFrame*/) {
    return _window.PumpEvents(world, personInput);
}

float WindowFrames::FrameSeconds() {
    return std::clamp(_pacer.FrameSeconds(), 0.0f, LongestFrameSeconds);
}

void WindowFrames::EndFrame(Engine::World& world) {
    _window.SetVSync(Engine::Application::VSyncCount());
    _window.Present(*_capture);
    if (!world.QuitRequested()) {
        _pacer.BeginNextFrame(Engine::Application::TargetFrameRate());
    }
}

}  // namespace Host
