#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/ComponentCast.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/WorldService.h"
#include "platform/input/Input.h"

namespace Engine {

class World;
using SceneBuilder = std::function<void(World&)>;

// Everything a running game has: the loaded scene, the objects kept alive across loads, the
// template store, the clock, the input of the frame, routines and services.
//
// Game Loop pattern: one Step is one frame, in this order: pending starts, per-frame steps,
// services polling outside work, routines whose wait is over, animation, late steps, the fixed
// physics steps owed by the clock, drawing, end-of-frame routines, deferred destroys, a pending
// scene load.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const Time& GetTime() const { return _time; }
    void SetFixedDeltaTime(float seconds) { _time.fixedDeltaTime = seconds; }
    Input& GetInput() { return _input; }
    RoutineScheduler& Routines() { return _routines; }

    // Scenes are made by builders registered by build index. A load asked for during a frame
    // happens at its end; outside a frame, at once.
    void RegisterScene(int buildIndex, SceneBuilder builder);
    void LoadScene(int buildIndex);
    Scene& ActiveScene() { return *_activeScene; }
    Scene& KeepAliveScene() { return *_keepAlive; }
    bool IsBuildingScene() const { return _building; }

    // A new root object of the scene being built or the active scene, or a child of `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A template: built once by `build` under `key` and kept in a store no scene sees, so that it
    // outlives scene loads like an asset does.
    SceneObject& Template(std::string_view key, const std::function<void(SceneObject&)>& build);
    // The key `root` was made under as a template, or empty when it is none.
    std::string TemplateKey(const SceneObject& root) const;
    // The store itself: one root per template, for checks that walk every template.
    const Scene& Templates() const { return *_templates; }
    // Copies `original` with its subtree and components under `parent` (nullptr: a root of the
    // active scene); handles inside the copy point at the copy. The copy's active components are
    // created at once.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent);

    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Moves the object's root into the scene that survives loads.
    void DontDestroyOnLoad(SceneObject& object);

    // The first component of type T in the active scene and then in the kept-alive one, in the
    // order of a depth-first walk (an object's components before its children). Without
    // includeInactive, objects whose own flag is off are passed over with their subtrees.
    template <class T>
    Handle<T> FindAnyComponent(bool includeInactive = false) const {
        return Handle<T>(FindFirstComponent<T>(includeInactive, [](const T&) { return true; }));
    }

    // The same, the first that `accept(const T&)` takes as well. Classes with a kind of their
    // own (see ComponentCast.h) are looked up in the index of components, which spares walking
    // every tree each frame; others take the walk.
    template <class T, class Accept>
    T* FindFirstComponent(bool includeInactive, Accept accept) const;

    template <class T>
    T& Service() {
        const std::type_index key(typeid(T));
        for (auto& [type, service] : _services) {
            if (type == key) {
                return static_cast<T&>(*service);
            }
        }
        auto made = std::make_unique<T>(*this);
        T& result = *made;
        _services.emplace_back(key, std::move(made));
        return result;
    }

    // One frame of `deltaTime` seconds of game time.
    void Step(float deltaTime);
    bool InFrame() const { return _inFrame; }

    void SetApplicationFocus(bool hasFocus);
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    Event<World, int> onSceneLoaded;
    // After every component has heard of a gain or loss of focus (for recordings of a run).
    Event<World, bool> onApplicationFocus;

private:
    friend class SceneObject;
    friend class Component;

    void LoadSceneNow(int buildIndex);
    void AddRoot(Scene& scene, std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Detach(SceneObject& object);
    std::unique_ptr<SceneObject> Copy(const SceneObject& original, CloneMap& map,
                                      std::vector<Component*>& copies);
    void SetSceneRecursive(SceneObject& object, Scene* scene);

    // Brings the lifecycle of `object`'s subtree in line with its activity.
    void RefreshActivation(SceneObject& object);
    void CollectActivationChanges(SceneObject& object, bool parentActive,
                                  std::vector<Handle<Component>>& changed);
    void ApplyActivation(Component& component);
    void ComponentAttached(Component& component);
    void AwakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void TearDown(Component& component);
    void RemoveFromLive(Component& component);

    // 0 for the active scene, 1 for the kept-alive one, -1 for any other (templates, or not yet
    // in a scene): the order in which the lookups go through them.
    int LoadedSceneRank(const SceneObject& object) const;
    static bool ActiveAlongParents(const SceneObject& object);
    bool ComesBefore(const Component& a, const Component& b) const;

    void RunPendingStarts();
    void UpdateAll(bool late);
    void ProcessDestroyQueue();
    void CompactLive();
    void CompactUpdating();

    Time _time;
    Input _input;
    RoutineScheduler _routines{_time, this};
    std::chrono::steady_clock::time_point _startedAt = std::chrono::steady_clock::now();

    std::map<int, SceneBuilder> _builders;
    // Before the scenes, so that it outlives every component they hold.
    ComponentIndex _componentIndex;
    std::unique_ptr<Scene> _activeScene;
    std::unique_ptr<Scene> _keepAlive;
    std::unique_ptr<Scene> _templates;
    std::map<std::string, Handle<SceneObject>, std::less<>> _templateKeys;
    double _fixedAccumulator = 0.0;
    int _pendingLoad = -1;
    bool _building = false;
    bool _inFrame = false;
    bool _quitRequested = false;

    // Every awoken component in the order it was created; holes are swept at the end of a frame.
    std::vector<Component*> _live;
    bool _liveHasHoles = false;
    // The same order, only the components whose class overrides Update (or LateUpdate), so that
    // the frame's walks touch only what may run: most components never do.
    std::vector<Component*> _updating;
    std::vector<Component*> _lateUpdating;
    bool _updatingHasHoles = false;
    std::vector<Handle<Component>> _pendingStart;
    std::vector<Handle<Component>> _startingNow;
    // Whether a component joined the queue or was enabled since the queue was last gone through.
    // A waiting component can only start once it is enabled, so until then, the frames need not
    // look at the queue: it mostly holds components of inactive objects waiting for a long time.
    bool _pendingStartMayRun = false;
    std::vector<Handle<SceneObject>> _destroyObjects;
    std::vector<Handle<Component>> _destroyComponents;

    std::vector<std::pair<std::type_index, std::unique_ptr<WorldService>>> _services;
};

template <class T, class Accept>
T* World::FindFirstComponent(bool includeInactive, Accept accept) const {
    if constexpr (HasOwnComponentKind<T>) {
        T* first = nullptr;
        _componentIndex.ForEachOfKind(ComponentKind<T>(), [&](Component& candidate) {
            T* typed = ComponentCast<T>(&candidate);
            if (typed == nullptr || candidate._destroying ||
                LoadedSceneRank(*candidate._owner) < 0 ||
                (!includeInactive && !ActiveAlongParents(*candidate._owner)) || !accept(*typed)) {
                return;
            }
            if (first == nullptr || ComesBefore(candidate, *first)) {
                first = typed;
            }
        });
        return first;
    } else {
        for (const Scene* scene : {_activeScene.get(), _keepAlive.get()}) {
            for (const auto& root : scene->_roots) {
                if (T* found = root->FirstInChildren<T>(includeInactive, accept)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
}

}  // namespace Engine
