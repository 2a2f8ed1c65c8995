#include "base/windows/WindowIdCheck.h"

#include <map>

#include "base/windows/WindowsManager.h"
#include "platform/scenes/ComponentChecks.h"
#include "platform/scenes/ComponentTypes.h"

namespace BaseModule::Windows {
namespace {

// The id as the files give it: by the name the game gave it, else as a number.
std::string IdText(const Window& window) {
    const Engine::NumberNames* names = Engine::ComponentTypes::FieldNames(window, "id");
    const std::string_view name = names != nullptr ? names->NameOf(window.id) : "";
    return name.empty() ? std::to_string(window.id) : std::string(name);
}

}  // namespace

std::vector<std::string> CheckWindowIds(WindowsManager& manager,
                                        const Engine::CheckedScene& scene) {
    std::vector<std::string> errors;
    std::map<std::int32_t, const Window*> seen;
    for (std::size_t i = 0; i < manager.windows.size(); ++i) {
        const std::string where =
            scene.Where(manager.Owner()) + ": WindowsManager.windows[" + std::to_string(i) + "]: ";
        const Engine::SceneObject* windowTemplate = manager.windows[i].Get();
        const Engine::Handle<Window> window =
            windowTemplate != nullptr ? windowTemplate->GetComponent<Window>() : nullptr;
        if (!window) {
            errors.push_back(where + "is empty or carries no Window");
            continue;
        }
        const auto [first, added] = seen.emplace(window->id, window.Get());
        if (!added) {
            errors.push_back(where + "the window id " + IdText(*window) + " is given twice, by " +
                             scene.Where(first->second->Owner()) + " and by " +
                             scene.Where(window->Owner()));
        }
    }
    return errors;
}

}  // namespace BaseModule::Windows
