/*
 * Ties a window to its manager and back button: Awake finds both, Close and OpenWindow go through
 * the manager, and OnDestroy lets the button go.
 */
#include "base/windows/Window.h"

#include <string>

#include "base/windows/WindowsManager.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace BaseModule::Windows {

bool Window::Active() const {
    return Owner().ActiveSelf();
}

void Window::SetActive(bool active) {
    Owner().SetActive(active);
}

void Window::Show(const std::any& /*parameters*/) {}

void Window::Close() {
    // Listeners run first, while the window still exists, and also when there is no manager to
    // close it.
    onClosed.Raise();
    if (HasWindowsManager("close it")) {
        windowsManager->CloseWindow(id);
    }
}

Engine::Handle<Window> Window::OpenWindow(std::int32_t windowId, const std::any& parameters) {
    if (!HasWindowsManager("open the window with id " + std::to_string(windowId))) {
        return {};
    }
    return windowsManager->OpenWindow(windowId, parameters);
}

bool Window::HasWindowsManager(const std::string& what) const {
    if (windowsManager) {
        return true;
    }
    Engine::Log::Warning("Window with id " + std::to_string(id) + " on '" + Name() +
                         "' has no windows manager to " + what);
    return false;
}

void Window::OnBackButtonPressed() {
    Close();
}

void Window::Awake() {
    windowsManager = GetComponentInParent<WindowsManager>();
    // The only place that subscribes, so a button set after this step is not hooked up.
    if (backButton) {
        // Through the virtual slot, so that a subclass's override is what the button runs.
        backButton->onClick.Subscribe<&Window::OnBackButtonPressed>(this);
    }
    OnWindowAwake();
}

void Window::OnDestroy() {
    // The subclass goes first, in reverse of Awake. Unsubscribing keeps a button that outlives the
    // window from calling into it.
    OnWindowDestroy();
    if (backButton) {
        backButton->onClick.Unsubscribe<&Window::OnBackButtonPressed>(this);
    }
}

}  // namespace BaseModule::Windows
