#include "base/windows/WindowsManager.h"

#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace BaseModule::Windows {

void WindowsManager::Awake() {
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(Owner());
        return;
    }
    _instance = this;
    GetWorld().DontDestroyOnLoad(Owner());
    BuildTemplateMap();
}

// A bad entry leaves the whole map empty, so every OpenWindow fails loudly instead of some windows
// opening and others not. The fault is logged rather than thrown: a throw out of a creation step
// would stop the engine from waking the rest of the scene.
void WindowsManager::BuildTemplateMap() {
    std::map<std::int32_t, Engine::Handle<Window>> built;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Engine::SceneObject* windowTemplate = windows[i].Get();
        const Engine::Handle<Window> window =
            windowTemplate != nullptr ? windowTemplate->GetComponent<Window>() : nullptr;
        if (!window) {
            Engine::Log::Error("WindowsManager on '" + Name() + "': windows[" + std::to_string(i) +
                               "] is empty or carries no Window");
            return;
        }
        if (!built.emplace(window->id, window).second) {
            Engine::Log::Error("WindowsManager on '" + Name() + "': windows[" + std::to_string(i) +
                               "] repeats the window id " + std::to_string(window->id));
            return;
        }
    }
    _windowsPrefabs = std::move(built);
}

void WindowsManager::Update() {
    if (!GetWorld().GetInput().GetKeyDown(Engine::Key::Escape)) {
        return;
    }
    const int open = _windowsStack.Count();
    if (open == 1) {
        if (canExit) {
            Exit();
        }
    } else if (open > 1) {
        if (const Engine::Handle<Window> top = _windowsStack.Peek().window) {
            top->OnBackButtonPressed();
        }
    }
}

Engine::Handle<Window> WindowsManager::OpenWindow(std::int32_t id, const std::any& parameters) {
    const auto found = _windowsPrefabs.find(id);
    if (found == _windowsPrefabs.end() || !found->second) {
        throw UnknownWindowError(id);
    }
    const Engine::Handle<Window> windowTemplate = found->second;

    Engine::Handle<Window> hidden;
    if (const Engine::Handle<Window> top = _windowsStack.Peek().window) {
        if (windowTemplate->isPopup) {
            if (top->isPopup) {
                _popupQueue.push({id, parameters});
                return {};
            }
        } else if (top->stayInStack) {
            top->SetActive(false);
            hidden = top;
        } else {
            // The top itself, not the oldest window that shares its id.
            CloseTopWindow(false);
        }
    }
    if (!windowTemplate) {
        // Whatever the window beneath did on its way out took the template with it.
        throw UnknownWindowError(id);
    }

    Engine::SceneObject& copy = GetWorld().Instantiate(windowTemplate->Owner(), &Owner());
    const Engine::Handle<Window> window = copy.GetComponent<Window>();
    onWindowOpening.Raise(*window);
    window->Show(parameters);
    // A window that destroyed itself in Show is gone: nothing dead goes on the stack or out to
    // a subscriber, and the window it would have covered comes back.
    if (!window) {
        if (hidden) {
            hidden->SetActive(true);
        }
        return {};
    }
    _windowsStack.Push({window, window->id});
    onWindowOpened.Raise(*window);
    return window;
}

void WindowsManager::CloseWindow(std::int32_t id) {
    const int position = FindOpened(id);
    if (position < 0) {
        return;
    }
    const Engine::Handle<Window> window = _windowsStack.Get(position).window;
    if (!window) {
        return;
    }
    if (position == _windowsStack.Count() - 1) {
        CloseTopWindow(true);
        return;
    }
    _windowsStack.Remove(position);
    GetWorld().Destroy(window->Owner());
    onWindowClosed.Raise(*window);
    const Engine::Handle<Window> top = _windowsStack.Peek().window;
    if (top && top->isPopup) {
        if (const Engine::Handle<Window> beneath = GetFirstNotPopupWindow()) {
            beneath->SetActive(true);
        }
    }
}

void WindowsManager::CloseWindow(const Window& window) {
    CloseWindow(window.id);
}

void WindowsManager::CloseAllWindows() {
    while (!_windowsStack.IsEmpty()) {
        const Engine::Handle<Window> closed = _windowsStack.Pop().window;
        if (closed) {
            closed->SetActive(false);
            GetWorld().Destroy(closed->Owner());
            onWindowClosed.Raise(*closed);
        }
    }
}

void WindowsManager::CloseTopWindow(bool revealBeneath) {
    const Engine::Handle<Window> closed = _windowsStack.Pop().window;
    const bool wasPopup = closed->isPopup;
    // Destroying waits for the end of the frame, so asking before the next window opens changes
    // nothing on screen, and the closed window still goes if opening the next one throws.
    GetWorld().Destroy(closed->Owner());
    onWindowClosed.Raise(*closed);
    if (wasPopup && !_popupQueue.empty()) {
        PopupWindowData request = std::move(_popupQueue.front());
        _popupQueue.pop();
        OpenWindow(request.id, request.params);
    } else if (revealBeneath) {
        if (const Engine::Handle<Window> top = _windowsStack.Peek().window) {
            top->SetActive(true);
        }
    }
}

int WindowsManager::FindOpened(std::int32_t id) const {
    const std::vector<StackedWindow>& items = _windowsStack.Items();
    for (std::size_t position = 0; position < items.size(); ++position) {
        if (items[position].id == id) {
            return static_cast<int>(position);
        }
    }
    return -1;
}

Engine::Handle<Window> WindowsManager::GetOpennedWindow(std::int32_t id) const {
    const int position = FindOpened(id);
    return position < 0 ? Engine::Handle<Window>() : _windowsStack.Get(position).window;
}

std::vector<std::int32_t> WindowsManager::OpenWindowIds() const {
    std::vector<std::int32_t> ids;
    for (const StackedWindow& entry : _windowsStack.Items()) {
        ids.push_back(entry.id);
    }
    return ids;
}

Engine::Handle<Window> WindowsManager::GetFirstNotPopupWindow() const {
    for (int position = _windowsStack.Count() - 1; position >= 0; --position) {
        const Engine::Handle<Window> window = _windowsStack.Get(position).window;
        if (window && !window->isPopup) {
            return window;
        }
    }
    return {};
}

void WindowsManager::OpenDialog(std::string_view /*title*/, std::string_view /*text*/,
                                std::string_view /*okBtnText*/,
                                const std::function<void()>& /*okAction*/,
                                std::string_view /*cancelBtnText*/,
                                const std::function<void()>& /*cancelAction*/) {}

void WindowsManager::Exit() {
    GetWorld().Quit();
}

}  // namespace BaseModule::Windows
