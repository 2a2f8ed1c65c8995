#pragma once

#include "platform/core/Component.h"

namespace BaseModule::Tools {

// Sets the canvas scaler on its own object, once before the first frame, to fit the screen's
// width when the screen is narrower than the scaler's reference resolution and its height
// otherwise, so that the user interface is never cut off at the sides.
class CanvasScaleHelper : public Engine::ComponentOf<CanvasScaleHelper> {
public:
    CanvasScaleHelper() = default;

protected:
    void Start() override;
};

}  // namespace BaseModule::Tools
