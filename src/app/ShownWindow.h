#pragma once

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

}  // namespace Host
