#include "game/screens/ApplicationController.h"

#include "base/tools/Storage.h"
#include "game/screens/WindowType.h"
#include "platform/device/Application.h"

void ApplicationController::Awake() {
    Engine::Application::SetVSyncCount(0);
    Engine::Application::SetTargetFrameRate(frameRate);

    // After a reload the scene's own manager is a duplicate on its way out, with no templates:
    // the one that survived the load is the one to ask.
    Engine::Handle<BaseModule::Windows::WindowsManager> manager =
        BaseModule::Windows::WindowsManager::Instance();
    if (!manager) {
        manager = windowsManager;
    }
    // A run starts with no windows of the one before it: each fight's stack holds its own fight
    // screen alone, and no old screen comes back under the back key or shows for a frame.
    manager->CloseAllWindows();
    const bool accepted = BaseModule::Tools::Storage::LicenseAgreementWasShown();
    manager->OpenWindow(ToId(accepted ? WindowType::Game : WindowType::License));
}
