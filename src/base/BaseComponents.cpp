/*
 * Ties the names that scene files use for the base library's components to the C++ classes behind
 * them. One call goes through the localization, pool, tools and window components in turn, and
 * ends by attaching a start-up check to the window manager. It returns nothing and keeps no state
 * here; the entries live with the engine's registration functions.
 */
#include "base/BaseComponents.h"

#include "base/localization/LocalizationManager.h"
#include "base/localization/LocalizedButton.h"
#include "base/localization/LocalizedImage.h"
#include "base/localization/LocalizedText.h"
#include "base/pool/ObjectsPool.h"
#include "base/pool/PoolObject.h"
#include "base/tools/AfkChecker.h"
#include "base/tools/CanvasScaleHelper.h"
#include "base/tools/ColliderToMesh.h"
#include "base/tools/FpsCounter.h"
#include "base/tools/ResourceManager.h"
#include "base/tools/camera/CameraFollower.h"
#include "base/tools/camera/CameraResizer.h"
#include "base/tools/ui/PageScrollRect.h"
#include "base/tools/ui/ProgressBar.h"
#include "base/tools/ui/UIClickHandler.h"
#include "base/tools/ui/UIGradient.h"
#include "base/windows/Window.h"
#include "base/windows/WindowIdCheck.h"
#include "base/windows/WindowsManager.h"
#include "platform/scenes/ComponentRegistration.h"

namespace BaseModule {

void RegisterComponents() {
    // The template argument picks the class and the string is the name looked up, without its
    // namespace. The compiler does not compare the two, so renaming a class leaves its string as
    // it was, and a changed string no longer matches scene files that hold the old one.
    Engine::RegisterComponent<Localization::LocalizationManager>("LocalizationManager");
    Engine::RegisterComponent<Localization::LocalizedButton>("LocalizedButton");
    Engine::RegisterComponent<Localization::LocalizedImage>("LocalizedImage");
    Engine::RegisterComponent<Localization::LocalizedText>("LocalizedText");
    Engine::RegisterComponent<Pool::ObjectsPool>("ObjectsPool");
    Engine::RegisterComponent<Pool::PoolObject>("PoolObject");
    Engine::RegisterComponent<Tools::AfkChecker>("AfkChecker");
    Engine::RegisterComponent<Tools::CanvasScaleHelper>("CanvasScaleHelper");
    Engine::RegisterComponent<Tools::ColliderToMesh>("ColliderToMesh");
    Engine::RegisterComponent<Tools::FpsCounter>("FpsCounter");
    Engine::RegisterComponent<Tools::ResourceManager>("ResourceManager");
    Engine::RegisterComponent<Tools::Camera::CameraFollower>("CameraFollower");
    Engine::RegisterComponent<Tools::Camera::CameraResizer>("CameraResizer");
    Engine::RegisterComponent<Tools::UI::PageScrollRect>("PageScrollRect");
    Engine::RegisterComponent<Tools::UI::ProgressBar>("ProgressBar");
    Engine::RegisterComponent<Tools::UI::UIClickHandler>("UIClickHandler");
    Engine::RegisterComponent<Tools::UI::UIGradient>("UIGradient");
    Engine::RegisterComponent<Windows::Window>("Window");
    Engine::RegisterComponent<Windows::WindowsManager>("WindowsManager");
    // The check is passed by address, not called here, and is tied to the WindowsManager type
    // registered just above.
    Engine::RegisterCheck<Windows::WindowsManager>("window ids", &Windows::CheckWindowIds);
}

}  // namespace BaseModule
