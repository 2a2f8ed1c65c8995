/*
 * Hands out parsed controllers and answers lookups by name on them. Loading by path tries the
 * process-wide cache first, then reads the asset and has AnimatorControllerParser check it;
 * parsing from text goes straight to the parser and leaves the cache alone. The overloads without
 * an error parameter log the message themselves. A controller draws its serial when constructed,
 * before the parser fills its tables.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>
#include <atomic>
#include <map>

#include "platform/animation/AnimatorControllerParser.h"
#include "platform/core/AssetCache.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace Engine {
namespace {

// Controllers live as long as the process, like the assets they come from.
AssetCache<AnimatorController>& LoadedControllers() {
    static AssetCache<AnimatorController> loaded;
    return loaded;
}

// A linear scan that compares exactly, case included, and gives the first match.
int IndexIn(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

// The counter is atomic, so two threads cannot draw the same step of it. Should it wrap from
// 4294967295 to 0, the loop draws again and gives 1, which keeps 0 free to mean unbound.
std::uint32_t NextSerial() {
    static std::atomic<std::uint32_t> last{0};
    std::uint32_t serial = 0;
    while (serial == 0) {
        serial = ++last;
    }
    return serial;
}

}  // namespace

AnimatorController::AnimatorController(ConstructionKey) : _serial(NextSerial()) {}

const char* ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new type lacks a case.
    return "unknown";
}

const char* WithArticle(AnimatorParameterType type) {
    return type == AnimatorParameterType::Int     ? "an int"
           : type == AnimatorParameterType::Float ? "a float"
           : type == AnimatorParameterType::Bool  ? "a bool"
                                                  : "a trigger";
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view assetPath) {
    std::string error;
    std::shared_ptr<const AnimatorController> controller = Load(assetPath, error);
    if (!controller) {
        Log::Error(error);
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view assetPath,
                                                                   std::string& error) {
    // Cleared before the cache is tried, so a hit does not leave an older message in the caller's
    // string.
    error.clear();
    if (std::shared_ptr<const AnimatorController> kept = LoadedControllers().Find(assetPath)) {
        return kept;
    }
    AssetText file = Assets::Read(assetPath);
    if (!file.text) {
        error = std::move(file.error);
        return nullptr;
    }
    // A failure is not kept, so that a fixed file is picked up on the next load.
    std::shared_ptr<const AnimatorController> controller =
        AnimatorControllerParser::Parse(*file.text, assetPath, error);
    if (controller) {
        LoadedControllers().Keep(assetPath, controller);
    }
    return controller;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view json,
                                                                    std::string_view sourceName) {
    std::string error;
    std::shared_ptr<const AnimatorController> controller =
        AnimatorControllerParser::Parse(json, sourceName, error);
    if (!controller) {
        Log::Error(error);
    }
    return controller;
}

// The parser adds parameters in document order, so this index is the same one that conditions and
// speed parameters store.
int AnimatorController::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FunctionIndex(std::string_view name) const {
    return IndexIn(_functions, name);
}

int AnimatorController::ChannelIndex(std::string_view name) const {
    return IndexIn(_channels, name);
}

// The result counts within the given layer only. Both bounds are tested while the layer is still
// signed, because -1 cast to std::size_t would become a huge index.
int AnimatorController::StateIndex(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(_layers.size())) {
        return -1;
    }
    const auto& states = _layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

}  // namespace Engine
