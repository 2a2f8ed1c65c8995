#pragma once

#include <tuple>

#include "base/windows/Window.h"
#include "base/windows/WindowsManager.h"
#include "platform/core/SceneObject.h"

namespace Host {

// The window of this class that is on the screen, if one is: the newest shown copy among the
// live manager's windows. Hidden windows may be on the stack beneath (the agreement under the
// first fight), so looking a window up by its id would not tell what a person sees.
template <class WindowClass>
WindowClass* ShownWindow() {
    const auto manager = BaseModule::Windows::WindowsManager::Instance();
    if (!manager) {
        return nullptr;
    }
    const Engine::SceneObject& windows = manager->Owner();
    for (std::size_t i = windows.ChildCount(); i-- > 0;) {
        const Engine::SceneObject& child = windows.ChildAt(i);
        if (!child.ActiveInHierarchy()) {
            continue;
        }
        if (auto window = child.GetComponent<WindowClass>()) {
            return window.Get();
        }
    }
    return nullptr;
}

// ShownWindow of each of these classes, from one look along the manager's windows: for a host
// that asks after several each frame.
template <class... WindowClasses>
std::tuple<WindowClasses*...> ShownWindows() {
    std::tuple<WindowClasses*...> shown{};
    const auto manager = BaseModule::Windows::WindowsManager::Instance();
    if (!manager) {
        return shown;
    }
    const Engine::SceneObject& windows = manager->Owner();
    for (std::size_t i = windows.ChildCount(); i-- > 0;) {
        const Engine::SceneObject& child = windows.ChildAt(i);
        if (!child.ActiveInHierarchy()) {
            continue;
        }
        if (const auto window = child.GetComponent<BaseModule::Windows::Window>()) {
            // The newest copy of each class wins: a slot once filled keeps its window.
            ((std::get<WindowClasses*>(shown) = std::get<WindowClasses*>(shown) != nullptr
                                                    ? std::get<WindowClasses*>(shown)
                                                    : dynamic_cast<WindowClasses*>(window.Get())),
             ...);
        }
    }
    return shown;
}

}  // namespace Host
