/*
 * Keeps, for each pool id, a queue of waiting copies and a container object, both built in Awake
 * from the configured list. A spawn takes the head of a queue, which is grown first if empty, and
 * clears the flag on the copy's marker; a return checks that flag, pushes the copy at the tail and
 * sets it again. Spawns depend on Awake having run, because an id missing from the queue map
 * counts as not set up.
 */
#include "base/pool/ObjectsPool.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"

namespace BaseModule::Pool {

using Engine::Handle;
using Engine::SceneObject;

Handle<ObjectsPool> ObjectsPool::Instance;

void ObjectsPool::Awake() {
    // The first manager keeps the role. Returning here leaves this one's maps empty and Instance
    // untouched.
    if (Instance) {
        GetWorld().Destroy(Owner());
        return;
    }
    GetWorld().DontDestroyOnLoad(Owner());
    Instance = this;

    _poolsDictionary.clear();
    _objectContainers.clear();
    for (const Pool& pool : Pools) {
        // A repeated id ends the whole set-up rather than skipping one entry: with ids 1, 2, 1, 3,
        // pools 1 and 2 work and 3 is never built.
        if (_poolsDictionary.contains(pool.id)) {
            Engine::Log::Error("Pool with type " + std::to_string(pool.id) +
                               " is set up twice; the pools from there on are not built");
            return;
        }
        // Indexing alone inserts an empty queue. It must exist before the filling loop, since
        // GrowPool refuses an id without one; a size of 0 leaves the pool empty until its first
        // spawn grows it.
        _poolsDictionary[pool.id];
        SceneObject& container =
            GetWorld().CreateObject(std::to_string(pool.id) + " pool", &Owner());
        _objectContainers[pool.id] = container.Self();
        for (std::int32_t i = 0; i < pool.size; ++i) {
            GrowPool(pool.id);
        }
    }
}

Handle<SceneObject> ObjectsPool::GrowPool(std::int32_t objectId) {
    const auto queue = _poolsDictionary.find(objectId);
    const auto pool = std::find_if(Pools.begin(), Pools.end(),
                                   [&](const Pool& entry) { return entry.id == objectId; });
    // Both are needed: the entry supplies the template and the queue receives the copy. An id
    // listed after a duplicate has an entry but no queue, so it is refused here too.
    if (queue == _poolsDictionary.end() || pool == Pools.end()) {
        Engine::Log::Error("Problem with grow pool. Pool with type " + std::to_string(objectId) +
                           " not inited");
        return {};
    }
    if (!pool->prefab) {
        Engine::Log::Error("Problem with grow pool. Pool with type " + std::to_string(objectId) +
                           " has no prefab");
        return {};
    }
    // A copy of an active template runs its own creation steps here, before it is put away.
    SceneObject& copy = GetWorld().Instantiate(*pool->prefab, &Owner());
    copy.SetActive(false);
    PoolObject& marker = copy.AddComponent<PoolObject>();
    // New copies start as waiting, so ReturnToPool refuses them until a spawn hands them out.
    marker.inPool = true;
    marker.poolId = objectId;
    copy.SetParent(_objectContainers[objectId].Get(), true);
    queue->second.push_back(copy.Self());
    return copy.Self();
}

Handle<SceneObject> ObjectsPool::TakeFromPool(std::int32_t objectId) {
    const auto queue = _poolsDictionary.find(objectId);
    if (queue == _poolsDictionary.end()) {
        Engine::Log::Error("Problem with spawn object. Pool with type " + std::to_string(objectId) +
                           " not inited");
        return {};
    }
    if (queue->second.empty()) {
        GrowPool(objectId);
    }
    // Growing fails when the pool has no prefab, and calling front() on an empty deque is
    // undefined, hence the second check.
    if (queue->second.empty()) {
        return {};
    }
    // A copy destroyed while it waited reads empty here and leaves the queue with it.
    const Handle<SceneObject> copy = queue->second.front();
    queue->second.pop_front();
    return copy;
}

void ObjectsPool::Place(SceneObject& copy, Engine::Vector3 position, Engine::Vector3 rotation) {
    copy.GetTransform().SetPosition(position);
    copy.GetTransform().SetRotation(Engine::Quaternion::Euler(rotation.x, rotation.y, rotation.z));
}

void ObjectsPool::MarkHandedOut(const SceneObject& copy) {
    if (const Handle<PoolObject> marker = copy.GetComponent<PoolObject>()) {
        marker->inPool = false;
    }
}

Handle<SceneObject> ObjectsPool::SpawnObject(std::int32_t objectId, Engine::Vector3 position,
                                             Engine::Vector3 rotation) {
    const Handle<SceneObject> copy = TakeFromPool(objectId);
    if (!copy) {
        return {};
    }
    // Placed while still inactive, so that the copy's enable steps see the new position.
    Place(*copy, position, rotation);
    copy->SetActive(true);
    MarkHandedOut(*copy);
    return copy;
}

void ObjectsPool::ReturnToPool(Handle<SceneObject> go) {
    if (!go) {
        return;
    }
    const Handle<PoolObject> marker = go->GetComponent<PoolObject>();
    // Without the flag test, returning a copy twice would queue it twice, and two later spawns
    // would hand out the same object.
    if (!marker || marker->inPool) {
        Engine::Log::Warning("Can`t return non PoolObject to pool");
        return;
    }
    if (const auto queue = _poolsDictionary.find(marker->poolId); queue != _poolsDictionary.end()) {
        queue->second.push_back(go);
    }
    const auto container = _objectContainers.find(marker->poolId);
    go->SetParent(container != _objectContainers.end() ? container->second.Get() : nullptr, true);
    go->SetActive(false);
    marker->inPool = true;
}

// Copies destroyed while waiting still count until a spawn takes them out. The lookup uses find,
// so asking about an unknown id adds no queue.
std::size_t ObjectsPool::WaitingCount(std::int32_t objectId) const {
    const auto queue = _poolsDictionary.find(objectId);
    return queue != _poolsDictionary.end() ? queue->second.size() : 0;
}

}  // namespace BaseModule::Pool
