/*
 * Checks window ids in a scene and returns the problems as texts, an empty list meaning none were
 * found. CheckWindowIds looks for unusable or clashing templates in one manager,
 * CheckOpenedWindows for ids that a component opens but the manager lacks; both name ids through
 * IdText.
 */
#include "base/windows/WindowIdCheck.h"

#include <algorithm>
#include <map>

#include "base/windows/WindowsManager.h"
#include "platform/core/TypeName.h"
#include "platform/scenes/ComponentChecks.h"
#include "platform/scenes/ComponentTypes.h"

namespace BaseModule::Windows {
namespace {

// The id as the files give it: by the name the game gave it, else as a number.
std::string IdText(std::int32_t id) {
    if (const Engine::ComponentType* type = Engine::ComponentTypes::FindMutable(typeid(Window))) {
        for (const Engine::FieldNumberNames& named : type->fieldNames) {
            // Names registered for other fields are passed over, since the same number may mean
            // something else there.
            if (const std::string_view name = named.names.NameOf(id);
                named.field == "id" && !name.empty()) {
                return std::string(name);
            }
        }
    }
    return std::to_string(id);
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
        // Such an entry has no id to compare, so it is reported and left out of the duplicate
        // test.
        if (!window) {
            errors.push_back(where + "is empty or carries no Window");
            continue;
        }
        // emplace keeps the first window seen with an id, so every later one is reported against
        // that one: three templates with id 5 give two errors.
        const auto [first, added] = seen.emplace(window->id, window.Get());
        if (!added) {
            errors.push_back(where + "the window id " + IdText(window->id) +
                             " is given twice, by " + scene.Where(first->second->Owner()) +
                             " and by " + scene.Where(window->Owner()));
        }
    }
    return errors;
}

std::vector<std::string> CheckOpenedWindows(const Engine::Component& opener,
                                            std::span<const std::int32_t> ids,
                                            const Engine::CheckedScene& scene) {
    // Only the first manager found in the scene is consulted.
    const auto* manager = dynamic_cast<const WindowsManager*>(scene.SceneFirst(
        [](const Engine::Component& c) { return dynamic_cast<const WindowsManager*>(&c); }));
    // Without a manager there are no templates to compare with, so this is not reported as an
    // error.
    if (manager == nullptr) {
        return {};
    }
    std::vector<std::string> errors;
    for (const std::int32_t id : ids) {
        const bool held =
            std::any_of(manager->windows.begin(), manager->windows.end(),
                        [id](const Engine::Handle<Engine::SceneObject>& windowTemplate) {
                            // Empty entries and objects without a Window count as no match here;
                            // CheckWindowIds is what reports them.
                            const Engine::Handle<Window> window =
                                windowTemplate ? windowTemplate->GetComponent<Window>() : nullptr;
                            return window && window->id == id;
                        });
        if (!held) {
            // A component type that is not registered is named by its C++ type instead.
            const Engine::ComponentType* type = Engine::ComponentTypes::Find(opener);
            errors.push_back(
                scene.Where(opener.Owner()) + ": " +
                (type != nullptr ? type->name : Engine::ReadableTypeName(typeid(opener))) +
                " opens the window " + IdText(id) + ", and the WindowsManager on " +
                scene.Where(manager->Owner()) + " has no template with that id");
        }
    }
    return errors;
}

}  // namespace BaseModule::Windows
