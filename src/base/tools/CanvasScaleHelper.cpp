/*
 * Start compares the aspect ratio of the scaler's reference resolution with that of the screen and
 * picks one of the two extreme match values.
 */
#include "base/tools/CanvasScaleHelper.h"

#include <string>

#include "base/tools/ui/GeneralNumberText.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Screen.h"

namespace BaseModule::Tools {

void CanvasScaleHelper::Start() {
    const Engine::Handle<Engine::UI::CanvasScaler> scaler =
        GetComponent<Engine::UI::CanvasScaler>();
    if (!scaler) {
        Engine::Log::Error("CanvasScaleHelper \"" + Name() + "\": no canvas scaler on its object");
        return;
    }
    const Engine::Vector2 reference = scaler->ReferenceResolution();
    const float referenceAspect = reference.x / reference.y;
    const Engine::Vector2 screen = GetWorld().Service<Engine::UI::Screen>().Size();
    const float screenAspect = screen.x / screen.y;
    Engine::Log::Info("def " + UI::GeneralNumberText(referenceAspect) + " cam " +
                      UI::GeneralNumberText(screenAspect));
    // 0 matches width and 1 matches height. With a 1080 by 1920 reference (0.5625), a 1080 by 2400
    // screen (0.45) gives 0, while 1536 by 2048 (0.75) or an equal ratio gives 1.
    scaler->SetMatchWidthOrHeight(referenceAspect > screenAspect ? 0.0f : 1.0f);
}

}  // namespace BaseModule::Tools
