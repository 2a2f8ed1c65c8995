#include "game/scenes/CoreAssets.h"

#include <utility>

#include "game/scenes/MainScene.h"

#include "platform/animation/AnimatorController.h"

namespace CoreAssets {

std::vector<std::string> Check() {
    std::vector<std::string> errors;
    for (const std::string_view asset : All) {
        std::string error;
        if (!Engine::AnimatorController::Load(asset, error)) {
            errors.push_back(std::move(error));
        }
    }
    // A scene read with a core machine missing would only say so again, through the log.
    if (!errors.empty()) {
        return errors;
    }
    return MainScene::Check();
}

}  // namespace CoreAssets
