// The state-machine reader on any text: it refuses with an error or gives a controller, and
// whatever it gives has every index in range.
#include <cstdlib>
#include <string>

#include "FuzzInput.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const auto controller =
        Engine::AnimatorControllerParser::Parse(Fuzz::Text(data, size), "fuzz.json", error);
    if (!controller) {
        if (error.rfind("fuzz.json: ", 0) != 0) {
            std::abort();
        }
        return 0;
    }
    for (const Engine::AnimatorLayer& layer : controller->Layers()) {
        const auto states = static_cast<int>(layer.states.size());
        if (layer.defaultState < 0 || layer.defaultState >= states) {
            std::abort();
        }
        for (const Engine::AnimatorTransition& transition : layer.transitions) {
            if (transition.to < 0 || transition.to >= states || transition.from >= states) {
                std::abort();
            }
        }
    }
    return 0;
}
