#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/TextLabel.h"

namespace BaseModule::Tools {

// A frame-rate label. As shipped it removes its own object one frame after it starts, so that a
// label left in a scene costs nothing. With keepDisplay (a development choice, made in the scene)
// it stays and shows "FPS: n" every updateInterval seconds: the frames since start-up over the
// real time since start-up, green above 29 and yellow at 29 or below.
class FpsCounter : public Engine::ComponentOf<FpsCounter> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("updateInterval", updateInterval);
        v.Field("keepDisplay", keepDisplay);
    }

    FpsCounter() = default;

    static constexpr int SmoothFrameRate = 29;

    void SetUpdateInterval(float seconds) { updateInterval = seconds; }
    void SetKeepDisplay(bool keep) { keepDisplay = keep; }

protected:
    void Start() override;

private:
    Engine::Routine Run();
    Engine::Routine Display();
    void Show();

    float updateInterval = 0.5f;
    bool keepDisplay = false;
    Engine::Handle<Engine::UI::TextLabel> fpsText;
};

}  // namespace BaseModule::Tools
