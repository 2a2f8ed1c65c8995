/*
 * Reads scene 0 from its file and then fills in the statistics settings that come from the build.
 * Register gives the world Build, which defines the sounds, calls Read and logs the errors; Check
 * just gathers the errors and fills in no settings.
 */
#include "game/scenes/MainScene.h"

#include "game/fight/FightSound.h"
#include "game/scenes/GameComponents.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenes/SceneFile.h"
#include "statistics/Statistic.h"

namespace MainScene {

std::vector<std::string> Read(Engine::World& world, SettingValues settings) {
    FillComponentRegistry();
    std::vector<std::string> errors = Engine::LoadSceneFile(world, File);
    // The AppsFlyer keys and id are the build's, never a file's.
    if (const auto statistic = world.FindAnyComponent<Statistics::Statistic>()) {
        // This comes after the load, so these values replace anything the files put in the three
        // fields; a scene without the component is left as read.
        const bool hidden = settings == SettingValues::Hidden;
        statistic->appsFlyerDevKeyAndroid =
            hidden ? HiddenSetting : std::string_view(BOXING_APPSFLYER_DEV_KEY_ANDROID);
        statistic->appsFlyerDevKeyIos =
            hidden ? HiddenSetting : std::string_view(BOXING_APPSFLYER_DEV_KEY_IOS);
        statistic->appsFlyerIosAppId =
            hidden ? HiddenSetting : std::string_view(BOXING_APPSFLYER_IOS_APP_ID);
    }
    return errors;
}

std::vector<std::string> Check() {
    FillComponentRegistry();
    return Engine::CheckSceneFile(File);
}

void Build(Engine::World& world) {
    DefineFightSounds(world);
    for (const std::string& error : Read(world)) {
        Engine::Log::Error(error);
    }
}

void Register(Engine::World& world) {
    world.RegisterScene(BuildIndex, &Build);
}

}  // namespace MainScene
