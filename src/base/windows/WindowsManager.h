#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <string_view>
#include <vector>

#include "base/tools/collections/EditableStack.h"
#include "base/windows/UnknownWindowError.h"
#include "base/windows/Window.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace BaseModule::Windows {

// The one manager of the game's screens. It opens windows by id from its templates, keeps the open
// ones on a stack whose top is the window the player works with, lets a pop-up show over the
// window beneath it, queues a pop-up that would cover another pop-up, brings back what lies
// beneath when a window closes, and answers the back key (Escape).
//
// Window copies are children of the manager's object, so they live and die with it. One manager
// per application: the first one keeps its object across scene loads, and one made later (the
// reloaded scene's) destroys its own object.
class WindowsManager : public Engine::ComponentOf<WindowsManager> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("windows", windows);
        v.Field("canExit", canExit);
        v.Field("onWindowOpening", onWindowOpening);
        v.Field("onWindowOpened", onWindowOpened);
    }

    // A pop-up request waiting for the pop-up on top to close.
    struct PopupWindowData {
        std::int32_t id = 0;
        std::any params;
    };

    WindowsManager() = default;
    // A copy takes the configuration only; it starts with no open windows, as a new manager does.

    // Set in the scene: templates (World::Template objects) whose root carries a Window.
    std::vector<Engine::Handle<Engine::SceneObject>> windows;
    // Set in the scene: the back key on the last open window quits the application.
    bool canExit = false;

    // For tools that follow the game's screens (the headless trace): a new window copy has been
    // made and is about to be shown (what its Show sets off comes after); then it has been shown
    // and pushed on the stack; then, when it closes, it has been taken off the stack (its object
    // goes at the end of the frame).
    Engine::Event<WindowsManager, Window&> onWindowOpening;
    Engine::Event<WindowsManager, Window&> onWindowOpened;
    Engine::Event<WindowsManager, Window&> onWindowClosed;

    // Opens a new copy of the template with this id, hands `parameters` to its Show and returns
    // it; returns an empty handle when the request was queued behind the pop-up on top, or when
    // the window destroyed itself in its Show (it is then neither pushed nor announced). Throws
    // UnknownWindowError, changing nothing, when no live template has the id.
    Engine::Handle<Window> OpenWindow(std::int32_t id, const std::any& parameters = {});
    // Closes the open window with this id nearest the bottom; an id that is not open is ignored,
    // and so is one whose window nearest the bottom has been destroyed behind the manager's back.
    void CloseWindow(std::int32_t id);
    void CloseWindow(const Window& window);
    // Closes every open window, the top first, and shows none of those beneath on the way: for a
    // fresh start, such as the game's after its scene is loaded afresh. The closed windows are
    // hidden at once, so that none of them is drawn again. Queued pop-up requests stay queued.
    void CloseAllWindows();
    // The open window with this id nearest the bottom; an empty handle when there is none, or when
    // that window has been destroyed.
    Engine::Handle<Window> GetOpennedWindow(std::int32_t id) const;
    // The ids of the open windows, bottom first.
    std::vector<std::int32_t> OpenWindowIds() const;

    // There is no dialog window in this system: the request is accepted and nothing is shown.
    void OpenDialog(std::string_view title, std::string_view text, std::string_view okBtnText,
                    const std::function<void()>& okAction, std::string_view cancelBtnText,
                    const std::function<void()>& cancelAction);

    // The live manager, or an empty handle: what a reloaded scene's code should talk to, since its
    // own copy of the manager removes itself.
    static Engine::Handle<WindowsManager> Instance() { return _instance; }

protected:
    void Awake() override;
    void Update() override;

private:
    // A window on the stack with the id it was opened with, which stays known when the window
    // itself has been destroyed by someone else.
    struct StackedWindow {
        Engine::Handle<Window> window;
        std::int32_t id = 0;
    };

    void BuildTemplateMap();
    // The position counted from the bottom of the first entry with this id, or -1.
    int FindOpened(std::int32_t id) const;
    // Takes the top window off the stack and destroys it. `revealBeneath` is false when the top
    // is being replaced by a new full window, which would cover the one beneath at once.
    void CloseTopWindow(bool revealBeneath);
    Engine::Handle<Window> GetFirstNotPopupWindow() const;
    void Exit();

    // Keyed by window id; each entry is the Window on a template's root.
    std::map<std::int32_t, Engine::Handle<Window>> _windowsPrefabs;
    // Bottom first; the top is the window pushed last.
    Tools::Collections::EditableStack<StackedWindow> _windowsStack;
    std::queue<PopupWindowData> _popupQueue;

    static inline Engine::Handle<WindowsManager> _instance;
};

}  // namespace BaseModule::Windows
