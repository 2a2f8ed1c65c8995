#include "game/scenes/CoreAssets.h"

#include "platform/animation/AnimatorController.h"

namespace CoreAssets {

std::string Check() {
    for (const std::string_view asset : All) {
        std::string error;
        if (!Engine::AnimatorController::Load(asset, error)) {
            return error;
        }
    }
    return {};
}

}  // namespace CoreAssets
