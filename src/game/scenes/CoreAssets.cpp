#include "game/scenes/CoreAssets.h"

#include <vector>

#include "game/scenes/MainScene.h"

#include "platform/animation/AnimatorController.h"

namespace CoreAssets {

std::string Check() {
    for (const std::string_view asset : All) {
        std::string error;
        if (!Engine::AnimatorController::Load(asset, error)) {
            return error;
        }
    }
    if (const std::vector<std::string> errors = MainScene::Check(); !errors.empty()) {
        return errors.front();
    }
    return {};
}

}  // namespace CoreAssets
