#pragma once

#include <any>
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace BaseModule::Windows {

class WindowsManager;

// The base of every screen: a component on the root of a window template, copied by the
// WindowsManager each time its id is opened, and destroyed when it is closed.
//
// Subclasses derive from Engine::ComponentOf<TheirWindow, Window>; Window's fields come first in
// their field lists on their own. Window's own creation and destruction steps cannot be
// overridden, so no subclass can forget them: a subclass's set-up goes in OnWindowAwake, which
// runs once the manager is found and the back button hooked, and its tear-down in
// OnWindowDestroy, which runs before the button is let go.
class Window : public Engine::ComponentOf<Window> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("id", id);
        v.Field("isPopup", isPopup);
        v.Field("stayInStack", stayInStack);
        v.Field("backButton", backButton);
        v.Field("onClosed", onClosed);
    }

    // Set on the template. The manager finds the template, and closes the window, by this id.
    std::int32_t id = 0;
    // Opens over the current window, which stays active beneath it.
    bool isPopup = false;
    // When a full window opens over this one: true hides this one and keeps it on the stack, false
    // closes it.
    bool stayInStack = true;

    // Raised by Close() before the window goes; not when the manager closes the window by itself.
    Engine::Event<Window> onClosed;

    // The window's own active flag, whatever its parents' are. The manager hides and shows windows
    // only through these.
    virtual bool Active() const;
    virtual void SetActive(bool active);

    // Called once by the manager, after the creation step and before the window goes on the stack.
    // The parameters are the opener's, untouched: a window that expects some checks their type.
    virtual void Show(const std::any& parameters);
    virtual void Close();
    // For the on-screen back button and for the back key while this window is on top.
    virtual void OnBackButtonPressed();

    // The scene sets the back button; it may have none.
    Engine::Handle<Engine::UI::Button> BackButton() const { return backButton; }
    void SetBackButton(Engine::Handle<Engine::UI::Button> button) { backButton = button; }

protected:
    void Awake() final;
    void OnDestroy() final;
    virtual void OnWindowAwake() {}
    virtual void OnWindowDestroy() {}

    // Opens a further window through the manager above this one, as WindowsManager::OpenWindow
    // does. A window placed in a scene by itself, not opened from a manager's template, has no
    // manager above it: then nothing opens, a warning says so and the handle is empty.
    Engine::Handle<Window> OpenWindow(std::int32_t windowId, const std::any& parameters = {});

    Engine::Handle<Engine::UI::Button> backButton;
    // The nearest manager above the window, found at creation; subclasses open further windows
    // through it.
    Engine::Handle<WindowsManager> windowsManager;

private:
    // Whether there is a manager to ask; without one, a warning says that `what` is not done.
    bool HasWindowsManager(const std::string& what) const;
};

}  // namespace BaseModule::Windows
