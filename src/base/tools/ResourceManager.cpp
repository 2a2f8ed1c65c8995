#include "base/tools/ResourceManager.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/text/TextCase.h"

namespace BaseModule::Tools {

Engine::Handle<ResourceManager> ResourceManager::_instance;

void ResourceManager::Awake() {
    _sprites.clear();
    // A list that cannot be keyed in full is a set-up error, and this manager does not take over:
    // an entry without a sprite has no name, and two names equal but for case would make the
    // lookup ambiguous.
    const auto refuse = [this](const std::string& reason) {
        Engine::Log::Error("ResourceManager on \"" + Name() + "\": " + reason +
                           "; this manager is not used");
    };
    for (std::size_t i = 0; i < spites.size(); ++i) {
        const Engine::UI::SpritePtr& sprite = spites[i];
        if (!sprite) {
            refuse("spites[" + std::to_string(i) + "] holds no sprite");
            return;
        }
        std::string key = Engine::ToLower(sprite->name);
        if (_sprites.contains(key)) {
            refuse("two sprites are named \"" + key + "\" but for case");
            return;
        }
        _sprites.emplace(std::move(key), sprite);
    }
    _instance = this;
    GetWorld().DontDestroyOnLoad(Owner());
}

Engine::UI::SpritePtr ResourceManager::GetSprite(std::string_view name) const {
    const std::string key = Engine::ToLower(name);
    if (const auto found = _sprites.find(key); found != _sprites.end() && found->second) {
        return found->second;
    }
    Engine::Log::Warning("Can`t find sprite with key: " + key);
    return nullptr;
}

}  // namespace BaseModule::Tools
