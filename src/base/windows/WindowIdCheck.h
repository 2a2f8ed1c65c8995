#pragma once

#include <string>
#include <vector>

namespace Engine {
class CheckedScene;
}

namespace BaseModule::Windows {

class WindowsManager;

// The start-up check of a manager's templates: each entry carries a Window, and no two give the
// same id. The manager itself refuses such a list when it wakes and then opens nothing, so that
// the first window asked for fails under its own, innocent id; this says which files clash.
std::vector<std::string> CheckWindowIds(WindowsManager& manager, const Engine::CheckedScene& scene);

}  // namespace BaseModule::Windows
