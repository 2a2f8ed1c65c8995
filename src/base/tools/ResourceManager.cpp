#include "base/tools/ResourceManager.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/text/TextCase.h"

namespace BaseModule::Tools {

Engine::Handle<ResourceManager> ResourceManager::_instance;

void ResourceManager::Awake() {
    _sprites.clear();
    for (const Engine::UI::SpritePtr& sprite : spites) {
        if (!sprite) {
            continue;
        }
        std::string key = Engine::ToLower(sprite->name);
        // Two names equal but for case would make the lookup ambiguous: a set-up error, and this
        // manager does not take over.
        if (_sprites.contains(key)) {
            Engine::Log::Error("ResourceManager on \"" + Name() + "\": two sprites are named \"" +
                               key + "\" but for case; this manager is not used");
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
