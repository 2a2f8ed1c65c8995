#pragma once

#include <set>
#include <string>

#include "platform/core/WorldService.h"

namespace Engine {

// The problems that reading a world's scenes has logged. A scene is read afresh for every fight
// and meets the same broken file each time; it is said at the first reading only. The start-up
// check reads the scene in a world of its own, so it takes nothing from the real one.
class ReportedProblems : public WorldService {
public:
    explicit ReportedProblems(World& /*world*/) {}

    // True the first time `problem` is given in this world.
    bool First(const std::string& problem) { return _said.insert(problem).second; }

private:
    std::set<std::string> _said;
};

}  // namespace Engine
