#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Engine {
class CheckedScene;
class Component;
}  // namespace Engine

namespace BaseModule::Windows {

class WindowsManager;

// The start-up check of a manager's templates: each entry carries a Window, and no two give the
// same id. The manager itself refuses such a list when it wakes and then opens nothing, so that
// the first window asked for fails under its own, innocent id; this says which files clash.
std::vector<std::string> CheckWindowIds(WindowsManager& manager, const Engine::CheckedScene& scene);

// The start-up check of a component that opens windows by id, registered for it with the ids it
// opens: the scene's manager has a template for each, so that none is found missing halfway
// through a run. A scene without a manager opens no window at all; its users say so themselves.
std::vector<std::string> CheckOpenedWindows(const Engine::Component& opener,
                                            std::span<const std::int32_t> ids,
                                            const Engine::CheckedScene& scene);

}  // namespace BaseModule::Windows
