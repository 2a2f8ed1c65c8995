#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AnimatorController;

// Reads the JSON form of a controller and checks it whole: every name resolved, every field of
// the right type. The text goes through the engine's strict JSON reader, so a file that is not
// JSON at all is reported the way every other data file is. Kept apart from AnimatorController so
// that the controller's header knows nothing of JSON.
class AnimatorControllerParser {
public:
    // The controller, or nullptr with `error` set to "<source>: <field>: <problem>". Never throws.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view json,
                                                           std::string_view sourceName,
                                                           std::string& error);
};

}  // namespace Engine
