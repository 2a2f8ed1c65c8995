#include "game/scenes/MainScene.h"

#include "base/localization/LocalizationManager.h"
#include "base/tools/CanvasScaleHelper.h"
#include "base/windows/WindowsManager.h"
#include "game/scenes/DeferredActivation.h"
#include "game/scenes/FightScene.h"
#include "game/scenes/SceneExtras.h"
#include "game/scenes/WindowTemplates.h"
#include "game/screens/ApplicationController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "statistics/Statistic.h"

namespace MainScene {

void Build(Engine::World& world) {
    // First, so that its frame step sends the pointer events before anything else runs.
    world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    world.CreateObject("Localization")
        .AddComponent<BaseModule::Localization::LocalizationManager>();
    // The tracker and Facebook on, AppMetrica off; the AppsFlyer keys and id are the build's.
    auto& statistic = world.CreateObject("Statistic").AddComponent<Statistics::Statistic>();
    statistic.zelTracker = true;
    statistic.appMetrica = false;
    statistic.facebook = true;
    statistic.appsFlyerDevKeyAndroid = BOXING_APPSFLYER_DEV_KEY_ANDROID;
    statistic.appsFlyerDevKeyIos = BOXING_APPSFLYER_DEV_KEY_IOS;
    statistic.appsFlyerIosAppId = BOXING_APPSFLYER_IOS_APP_ID;

    Engine::SceneObject& windows = world.CreateObject("Windows");
    Engine::UI::RectTransform::Of(windows);
    windows.AddComponent<Engine::UI::Canvas>().SetSortingOrder(10);
    auto& scaler = windows.AddComponent<Engine::UI::CanvasScaler>();
    scaler.SetReferenceResolution({720.0f, 1280.0f});
    scaler.SetMatchWidthOrHeight(0.5f);
    // Fits the width on screens narrower than the design, the height on wider ones.
    windows.AddComponent<BaseModule::Tools::CanvasScaleHelper>();
    auto& manager = windows.AddComponent<BaseModule::Windows::WindowsManager>();
    manager.windows = {WindowTemplates::License(world).Self(), WindowTemplates::Game(world).Self(),
                       WindowTemplates::FightResult(world).Self()};
    manager.canExit = true;

    BuildFight(world);
    SceneExtras::Build(world);

    // Woken in the first frame, once the localization manager has started and loaded its table.
    Engine::SceneObject& startUpObject = world.CreateObject("ApplicationController");
    startUpObject.SetActive(false);
    auto& startUp = startUpObject.AddComponent<ApplicationController>();
    startUp.frameRate = 60;
    startUp.windowsManager = Engine::Handle<BaseModule::Windows::WindowsManager>(manager);
    world.CreateObject("StartUp").AddComponent<DeferredActivation>().target = startUpObject.Self();
}

void Register(Engine::World& world) {
    world.RegisterScene(BuildIndex, &Build);
}

}  // namespace MainScene
