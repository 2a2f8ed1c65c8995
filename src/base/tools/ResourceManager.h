#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Sprite.h"

namespace BaseModule::Tools {

// Serves sprites by name, whatever the case, from a list set on the scene. The last manager
// created is the one everyone asks, and it survives scene loads.
class ResourceManager : public Engine::ComponentOf<ResourceManager> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("spites", spites);
    }

    ResourceManager() = default;

    static Engine::Handle<ResourceManager> Instance() { return _instance; }

    // The sprites to serve; scene-configured.
    std::vector<Engine::UI::SpritePtr> spites;

    // The sprite whose name, in lower case, is `name` in lower case; null with a warning when
    // there is none.
    Engine::UI::SpritePtr GetSprite(std::string_view name) const;

protected:
    void Awake() override;

private:
    static Engine::Handle<ResourceManager> _instance;

    std::map<std::string, Engine::UI::SpritePtr, std::less<>> _sprites;
};

}  // namespace BaseModule::Tools
