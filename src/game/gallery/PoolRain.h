#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/TextLabel.h"

namespace Gallery {

// Lets the object pool rain: every `interval` seconds it spawns a copy of pool `poolId` at a
// random x across `spawnWidth` at height `spawnHeight`, and returns every copy that has fallen
// below `bottom` (off its page). Places are in this object's space, and the copies it holds out
// hang below it, so that they move, and are cut, with whatever it stands on. The label tells how
// many copies the pool holds and where they are. Switched off, it returns all its copies at once.
class PoolRain : public Engine::ComponentOf<PoolRain> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("poolId", poolId);
        v.Field("interval", interval);
        v.Field("spawnWidth", spawnWidth);
        v.Field("spawnHeight", spawnHeight);
        v.Field("bottom", bottom);
        v.Field("counter", counter);
    }

    std::int32_t poolId = 1;
    float interval = 0.25f;
    float spawnWidth = 5.0f;
    float spawnHeight = 7.0f;
    float bottom = -7.0f;
    Engine::Handle<Engine::UI::TextLabel> counter;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void ShowCount() const;

    float _sinceSpawn = 0.0f;
    std::vector<Engine::Handle<Engine::SceneObject>> _falling;
};

}  // namespace Gallery
