/*
 * Start launches a routine that reads keepDisplay once, then either refreshes the label for as
 * long as it lives or removes the object after a frame.
 */
#include "base/tools/FpsCounter.h"

#include <cmath>
#include <string>

#include "platform/core/World.h"

namespace BaseModule::Tools {

void FpsCounter::Start() {
    StartRoutine(Run());
}

Engine::Routine FpsCounter::Run() {
    fpsText = GetComponent<Engine::UI::TextLabel>();
    if (keepDisplay) {
        co_await Display();
        co_return;
    }
    co_await Engine::WaitForNextFrame{};
    GetWorld().Destroy(Owner());
}

Engine::Routine FpsCounter::Display() {
    for (;;) {
        Show();
        co_await Engine::WaitForSeconds{updateInterval};
    }
}

void FpsCounter::Show() {
    if (!fpsText) {
        return;
    }
    const Engine::Time& time = GetWorld().GetTime();
    const double seconds = time.realtimeSinceStartup;
    // This is the average since start-up, not the current rate: 600 frames in 10 seconds show 60,
    // and a late stall barely moves it. At zero seconds it shows 0 instead of dividing by zero.
    const long fps =
        seconds > 0.0 ? std::lround(static_cast<double>(time.frameCount) / seconds) : 0L;
    fpsText->SetText("FPS: " + std::to_string(fps));
    // The yellow of the engine palette.
    fpsText->SetColor(fps > SmoothFrameRate ? Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}
                                            : Engine::Color{1.0f, 0.92156863f, 0.015686275f, 1.0f});
}

}  // namespace BaseModule::Tools
