#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <vector>

#include "base/pool/PoolObject.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

namespace BaseModule::Pool {

// Object Pool pattern: ready-made inactive copies of templates, one pool per integer id, so that
// objects which come and go often are reused instead of made and destroyed. Each pool is filled
// with `size` copies when the manager is created, hands out its oldest waiting copy (placed and
// activated), grows by one copy whenever it is asked for more than it holds, and takes copies
// back at its tail. It never shrinks and never destroys a copy.
//
// One manager lives per application: it survives scene loads with all its copies, and a second
// one destroys its own object. Each pool's copies hang under a container child named "<id> pool"
// unless a caller re-parents them; callers borrow copies between spawning and returning them.
class ObjectsPool : public Engine::ComponentOf<ObjectsPool> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("pools", Pools);
    }

    struct Pool {
        std::int32_t id = 0;
        Engine::Handle<Engine::SceneObject> prefab;
        std::int32_t size = 0;

        template <class V>
        void Fields(V& v) {
            v.Field("id", id);
            v.Field("prefab", prefab);
            v.Field("size", size);
        }
    };

    ObjectsPool() = default;

    // The live manager.
    static Engine::Handle<ObjectsPool> Instance;

    // Scene set-up, before the manager is created: the pools in set-up order, ids unique.
    void SetPools(std::vector<Pool> pools) { Pools = std::move(pools); }

    // The oldest waiting copy of pool `objectId`, placed at `position` and turned by the Euler
    // angles `rotation` (degrees), then activated; empty when the pool does not exist or the copy
    // taken had been destroyed.
    Engine::Handle<Engine::SceneObject> SpawnObject(std::int32_t objectId, Engine::Vector3 position,
                                                    Engine::Vector3 rotation);
    // The same, returning the copy's component T. This form activates before placing, so the
    // copy's enable steps see its previous place. A copy without a T leaves the queue and stays
    // inactive, never handed out again.
    template <class T>
    Engine::Handle<T> SpawnObject(std::int32_t objectId, Engine::Vector3 position,
                                  Engine::Vector3 rotation);

    // Puts a handed-out copy back at the tail of its pool, inactive, under its container.
    void ReturnToPool(Engine::Handle<Engine::SceneObject> go);

    // How many copies wait in pool `objectId` now (0 for an unknown id).
    std::size_t WaitingCount(std::int32_t objectId) const;

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::SceneObject> GrowPool(std::int32_t objectId);
    // Steps shared by both spawns: the head of the queue, grown first when it is empty.
    Engine::Handle<Engine::SceneObject> TakeFromPool(std::int32_t objectId);
    static void Place(Engine::SceneObject& copy, Engine::Vector3 position,
                      Engine::Vector3 rotation);
    static void MarkHandedOut(const Engine::SceneObject& copy);

    std::vector<Pool> Pools;
    std::map<std::int32_t, std::deque<Engine::Handle<Engine::SceneObject>>> _poolsDictionary;
    std::map<std::int32_t, Engine::Handle<Engine::SceneObject>> _objectContainers;
};

template <class T>
Engine::Handle<T> ObjectsPool::SpawnObject(std::int32_t objectId, Engine::Vector3 position,
                                           Engine::Vector3 rotation) {
    const Engine::Handle<Engine::SceneObject> copy = TakeFromPool(objectId);
    if (!copy) {
        return {};
    }
    const Engine::Handle<T> component = copy->GetComponent<T>();
    if (!component) {
        return {};
    }
    copy->SetActive(true);
    Place(*copy, position, rotation);
    MarkHandedOut(*copy);
    return component;
}

}  // namespace BaseModule::Pool
