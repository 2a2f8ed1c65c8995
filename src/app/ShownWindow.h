#pragma once

#include <tuple>
#include <vector>

#include "base/windows/WindowsManager.h"
#include "platform/core/SceneObject.h"

namespace Host {

// Calls `visit` with each window object on the screen, the newest first, until it returns true:
// the active copies among the live manager's windows. Hidden windows may be on the stack beneath
// (the agreement under the first fight), so looking a window up by its id would not tell what a
// person sees.
template <class Visit>
void VisitShownWindowObjects(Visit visit) {
    const auto manager = BaseModule::Windows::WindowsManager::Instance();
    if (!manager) {
        return;
    }
    const Engine::SceneObject& windows = manager->Owner();
    for (std::size_t i = windows.ChildCount(); i-- > 0;) {
        const Engine::SceneObject& child = windows.ChildAt(i);
        if (child.ActiveInHierarchy() && visit(child)) {
            return;
        }
    }
}

// The window of this class that is on the screen, if one is: the newest shown copy.
template <class WindowClass>
WindowClass* ShownWindow() {
    WindowClass* shown = nullptr;
    VisitShownWindowObjects([&shown](const Engine::SceneObject& object) {
        shown = object.GetComponent<WindowClass>().Get();
        return shown != nullptr;
    });
    return shown;
}

// ShownWindow of each of these classes at once, for a host that asks every frame: which classes
// a window object has is worked out once, when it is first seen, so that each look after that is
// a walk along the manager's windows with no search of their components.
template <class... WindowClasses>
class ShownWindows {
public:
    std::tuple<WindowClasses*...> Look() {
        std::tuple<WindowClasses*...> shown{};
        VisitShownWindowObjects([this, &shown](const Engine::SceneObject& object) {
            const Known& known = KnownAs(object);
            // The newest copy of each class wins: a slot once filled keeps its window.
            ((std::get<WindowClasses*>(shown) =
                  std::get<WindowClasses*>(shown) != nullptr
                      ? std::get<WindowClasses*>(shown)
                      : std::get<Engine::Handle<WindowClasses>>(known.as).Get()),
             ...);
            return false;
        });
        return shown;
    }

private:
    struct Known {
        Engine::ObjectId object;
        // Empty for each class the object's window is not of.
        std::tuple<Engine::Handle<WindowClasses>...> as;
    };

    const Known& KnownAs(const Engine::SceneObject& object) {
        for (const Known& known : _known) {
            if (known.object == object.Id()) {
                return known;
            }
        }
        // Windows come and go with the fights: forget those long gone now and then.
        constexpr std::size_t KeptAtMost = 32;
        if (_known.size() >= KeptAtMost) {
            _known.clear();
        }
        _known.push_back({object.Id(), {object.GetComponent<WindowClasses>()...}});
        return _known.back();
    }

    std::vector<Known> _known;
};

}  // namespace Host
