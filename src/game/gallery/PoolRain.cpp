/*
 * Runs a spawn timer and tracks the copies it has taken from the shared pool in _falling. Each
 * update may add one copy, then gives back those that fell too low and refreshes the label.
 * Disabling the component empties the list the same way.
 */
#include "game/gallery/PoolRain.h"

#include <algorithm>
#include <string>

#include "base/pool/ObjectsPool.h"
#include "platform/core/World.h"
#include "platform/math/Random.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Gallery {

using BaseModule::Pool::ObjectsPool;

void PoolRain::Update() {
    const Engine::Handle<ObjectsPool> pool = ObjectsPool::Instance;
    if (!pool) {
        return;
    }
    _sinceSpawn += GetWorld().GetTime().deltaTime;
    if (_sinceSpawn >= interval) {
        // The timer restarts from zero instead of keeping the remainder, so a long frame of 1
        // second at an interval of 0.25 still spawns one copy.
        _sinceSpawn = 0.0f;
        // A width of 5 gives x from -2.5 to 2.5.
        const float x = Engine::Random::Shared().Range(-spawnWidth / 2.0f, spawnWidth / 2.0f);
        const float spin = Engine::Random::Shared().Range(0.0f, 90.0f);
        const Engine::Vector3 place = GetTransform().TransformPoint({x, spawnHeight, 0.0f});
        if (const Engine::Handle<Engine::SceneObject> copy =
                pool->SpawnObject(poolId, place, {0.0f, 0.0f, spin})) {
            // Under this parent the copy's local height can be compared with bottom below.
            copy->SetParent(&Owner(), true);
            // A copy comes back from the pool as it left: at rest.
            if (const auto body = copy->GetComponent<Engine::Rigidbody2D>()) {
                body->SetVelocity({});
                body->SetAngularVelocity(0.0f);
            }
            _falling.push_back(copy);
        }
    }
    std::erase_if(_falling, [&](const Engine::Handle<Engine::SceneObject>& copy) {
        // A copy destroyed elsewhere is dropped from the list without going to the pool.
        if (!copy) {
            return true;
        }
        if (copy->GetTransform().LocalPosition().y >= bottom) {
            return false;
        }
        pool->ReturnToPool(copy);
        return true;
    });
    ShowCount();
}

void PoolRain::OnDisable() {
    if (const Engine::Handle<ObjectsPool> pool = ObjectsPool::Instance) {
        for (const Engine::Handle<Engine::SceneObject>& copy : _falling) {
            pool->ReturnToPool(copy);
        }
    }
    // Cleared even when the pool is gone, so no stale handles remain.
    _falling.clear();
    ShowCount();
}

void PoolRain::ShowCount() const {
    const Engine::Handle<ObjectsPool> pool = ObjectsPool::Instance;
    if (!counter || !pool) {
        return;
    }
    const std::size_t waiting = pool->WaitingCount(poolId);
    counter->SetText("The pool holds " + std::to_string(waiting + _falling.size()) +
                     " copies: " + std::to_string(_falling.size()) + " falling, " +
                     std::to_string(waiting) + " waiting");
}

}  // namespace Gallery
