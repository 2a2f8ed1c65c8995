/*
 * Owns the scenes, templates and services, and drives their objects from creation to teardown.
 * Creating, copying and loading first put objects in their place, then set the activity flags of a
 * whole subtree, and only then run the component steps, through handles, because a step may
 * destroy what comes after it. Waking enters a component in the lists that Step walks; teardown
 * leaves holes there, which are closed at the end of the frame. Destroy calls and scene loads made
 * during a frame are queued until its late part.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/CloneMap.h"
#include "platform/core/Log.h"
#include "platform/core/TreeOrder.h"

namespace Engine {
namespace {
// A destroy asked for from inside another object's destroy steps waits for the end of the frame,
// so that no object is freed while its own teardown is still on the stack.
int tearDownDepth = 0;

// Lowered on every way out, an exception included: a depth left raised would turn every later
// DestroyImmediate into a mere request.
struct TearDownScope {
    TearDownScope() { ++tearDownDepth; }
    ~TearDownScope() { --tearDownDepth; }
    TearDownScope(const TearDownScope&) = delete;
    TearDownScope& operator=(const TearDownScope&) = delete;
};

void CollectSubtree(SceneObject& object, std::vector<Handle<SceneObject>>& objects) {
    // A parent is listed before its children, which is also the order in which DestroyImmediate
    // tears them down.
    objects.push_back(object.Self());
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectSubtree(object.ChildAt(i), objects);
    }
}
}  // namespace

World::World()
    : _keepAlive(std::make_unique<Scene>(-1, true)),
      _templates(std::make_unique<Scene>(-1, false)) {
    _activeScene = std::make_unique<Scene>(-1, true);
}

World::~World() {
    // The objects go through the full teardown while routines and services still exist, so
    // OnDisable and OnDestroy can use them. Each DestroyImmediate takes its root off the list,
    // which ends the inner loop.
    for (Scene* scene : {_activeScene.get(), _keepAlive.get()}) {
        while (!scene->_roots.empty()) {
            DestroyImmediate(*scene->_roots.back());
        }
    }
    _routines.StopEverything();
    _templates.reset();
    _activeScene.reset();
    _keepAlive.reset();
    // Last made, first gone: a service that took hold of another while it was being made (and
    // may let go of it when it goes) outlives nothing it holds.
    while (!_services.empty()) {
        _services.pop_back();
    }
}

void World::RegisterScene(int buildIndex, SceneBuilder builder) {
    _builders[buildIndex] = std::move(builder);
}

void World::LoadScene(int buildIndex) {
    // Replacing the scene now would free objects whose steps are still running, or the scene being
    // built. Only the last index asked for is kept.
    if (_inFrame || _building) {
        _pendingLoad = buildIndex;
        return;
    }
    LoadSceneNow(buildIndex);
}

void World::LoadSceneNow(int buildIndex) {
    auto builder = _builders.find(buildIndex);
    // Checked before anything is destroyed, so an unknown index leaves the current scene as it
    // was.
    if (builder == _builders.end()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not registered");
        return;
    }
    while (!_activeScene->_roots.empty()) {
        DestroyImmediate(*_activeScene->_roots.back());
    }
    // Until the scene is live its roots count as inactive, so objects the builder creates are not
    // woken one at a time.
    _activeScene = std::make_unique<Scene>(buildIndex, false);
    _building = true;
    // Resets the flag when the builder throws as well; otherwise each later LoadScene would wait
    // for a build that has ended.
    struct EndBuilding {
        bool& building;
        ~EndBuilding() { building = false; }
    } endBuilding{_building};
    builder->second(*this);
    _building = false;

    // The whole scene exists before any of it wakes, so that creation steps find their partners.
    _activeScene->_live = true;
    // Every root's flags first, then the steps: a creation step may look anywhere in the scene.
    std::vector<Handle<Component>> changed;
    for (const auto& root : _activeScene->_roots) {
        CollectActivationChanges(*root, true, changed);
    }
    for (const Handle<Component>& handle : changed) {
        // An earlier step in this loop may have destroyed the component; its handle then gives
        // null.
        if (Component* component = handle.Get()) {
            ApplyActivation(*component);
        }
    }
    // Awake and OnEnable have run for the active components by now; their Start waits for
    // RunPendingStarts.
    onSceneLoaded.Raise(buildIndex);
    if (_pendingLoad >= 0 && !_inFrame) {
        // Cleared before the call, so that the nested load does not find the same request again.
        const int next = std::exchange(_pendingLoad, -1);
        LoadSceneNow(next);
    }
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    if (parent != nullptr) {
        created._parent = parent;
        created._scene = parent->_scene;
        parent->_children.push_back(std::move(object));
    } else {
        AddRoot(*_activeScene, std::move(object));
    }
    // Comes last because it reads the parent or the scene set above, and may run steps.
    RefreshActivation(created);
    return created;
}

SceneObject& World::Template(std::string_view key, const std::function<void(SceneObject&)>& build) {
    // The handle is tested as well as the key: a template that was destroyed is built anew under
    // the same key.
    if (auto found = _templateKeys.find(key); found != _templateKeys.end() && found->second) {
        return *found->second;
    }
    auto object = std::make_unique<SceneObject>(*this, std::string(key));
    SceneObject& made = *object;
    AddRoot(*_templates, std::move(object));
    // Entered before the build, so a build that asks for its own key gets this object instead of
    // recursing without end.
    _templateKeys[std::string(key)] = made.Self();
    build(made);
    return made;
}

std::string World::TemplateKey(const SceneObject& root) const {
    for (const auto& [key, handle] : _templateKeys) {
        if (handle.Get() == &root) {
            return key;
        }
    }
    return {};
}

// Works in passes over the finished copy: a handle may point to a component that is copied later,
// so repointing waits for the complete map, and OnFieldsLoaded waits until the handles of all
// copies are repointed.
SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
    CloneMap map;
    std::vector<Component*> copies;
    std::unique_ptr<SceneObject> copy = Copy(original, map, copies);
    for (Component* component : copies) {
        component->RepointHandles(map);
    }
    for (Component* component : copies) {
        component->OnFieldsLoaded();
    }
    SceneObject& result = *copy;
    if (parent != nullptr) {
        result._parent = parent;
        parent->_children.push_back(std::move(copy));
        SetSceneRecursive(result, parent->_scene);
    } else {
        AddRoot(*_activeScene, std::move(copy));
    }
    // Nothing wakes before the copy stands in its scene with its handles and fields settled.
    RefreshActivation(result);
    return result;
}

std::unique_ptr<SceneObject> World::Copy(const SceneObject& original, CloneMap& map,
                                         std::vector<Component*>& copies) {
    auto copy = std::make_unique<SceneObject>(*this, original._name);
    // Only the object's own flag is copied; whether it is active in its new place is worked out by
    // RefreshActivation.
    copy->_activeSelf = original._activeSelf;
    copy->_transform.CopyLocalFrom(original._transform);
    map.AddObject(original.Id(), copy->Id());
    for (const auto& component : original._components) {
        // A part already being torn down is left out of the copy.
        if (component->_destroying) {
            continue;
        }
        std::unique_ptr<Component> cloned = component->Clone();
        cloned->_enabled = component->_enabled;
        cloned->_owner = copy.get();
        // Clones are attached directly, without ComponentAttached, so they must be entered in the
        // index here.
        _componentIndex.Add(*cloned);
        map.AddComponent(component->Id(), cloned->Id());
        copies.push_back(cloned.get());
        copy->_components.push_back(std::move(cloned));
    }
    for (const auto& child : original._children) {
        if (child->_destroying) {
            continue;
        }
        std::unique_ptr<SceneObject> childCopy = Copy(*child, map, copies);
        childCopy->_parent = copy.get();
        copy->_children.push_back(std::move(childCopy));
    }
    return copy;
}

// The active scene ranks 0 and the kept-alive scene 1; -1 stands for neither, such as the
// templates.
int World::LoadedSceneRank(const SceneObject& object) const {
    if (object._scene == _activeScene.get()) {
        return 0;
    }
    return object._scene == _keepAlive.get() ? 1 : -1;
}

// Climbs the objects' own flags instead of reading _activeInHierarchy, so neither the scene's live
// state nor a running teardown counts.
bool World::ActiveAlongParents(const SceneObject& object) {
    for (const SceneObject* at = &object; at != nullptr; at = at->_parent) {
        if (!at->_activeSelf) {
            return false;
        }
    }
    return true;
}

// Whether `a` comes first walking the loaded scenes depth first, an object's components in
// their order before its children. Both are in a loaded scene.
bool World::ComesBefore(const Component& a, const Component& b) const {
    const SceneObject& ownerA = *a._owner;
    const SceneObject& ownerB = *b._owner;
    if (&ownerA == &ownerB) {
        for (const auto& component : ownerA._components) {
            if (component.get() == &a || component.get() == &b) {
                return component.get() == &a;
            }
        }
        return false;
    }
    // Has to be settled before the tree walk: roots of different scenes all have a null parent,
    // and their sibling indices would be compared as if they shared one list.
    if (const int rankA = LoadedSceneRank(ownerA), rankB = LoadedSceneRank(ownerB);
        rankA != rankB) {
        return rankA < rankB;
    }
    return ComesBeforeInTree(ownerA, ownerB);
}

// Moves the whole subtree to the scene but runs no activation; that is left to the caller.
void World::AddRoot(Scene& scene, std::unique_ptr<SceneObject> object) {
    SceneObject& added = *object;
    added._parent = nullptr;
    scene._roots.push_back(std::move(object));
    SetSceneRecursive(added, &scene);
}

void World::SetSceneRecursive(SceneObject& object, Scene* scene) {
    object._scene = scene;
    for (const auto& child : object._children) {
        SetSceneRecursive(*child, scene);
    }
}

// Hands ownership to the caller, who frees the object or puts it elsewhere. The object must be in
// its parent's list or among its scene's roots, since the search result is used unchecked. _scene
// keeps its old value until AddRoot sets it.
std::unique_ptr<SceneObject> World::Detach(SceneObject& object) {
    auto& siblings = object._parent != nullptr ? object._parent->_children : object._scene->_roots;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [&](const auto& sibling) { return sibling.get() == &object; });
    std::unique_ptr<SceneObject> detached = std::move(*found);
    siblings.erase(found);
    detached->_parent = nullptr;
    return detached;
}

void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    // The whole tree moves, because a parent owns its children and would take them along when
    // freed.
    while (root->_parent != nullptr) {
        root = root->_parent;
    }
    if (root->_scene == _keepAlive.get() || root->_scene == _templates.get()) {
        return;
    }
    AddRoot(*_keepAlive, Detach(*root));
}

// ---- lifecycle ----

void World::RefreshActivation(SceneObject& object) {
    // A root has no parent to ask, so its scene's live state takes that place.
    const bool parentActive = object._parent != nullptr
                                  ? object._parent->_activeInHierarchy
                                  : object._scene != nullptr && object._scene->_live;
    std::vector<Handle<Component>> changed;
    CollectActivationChanges(object, parentActive, changed);
    for (const Handle<Component>& handle : changed) {
        if (Component* component = handle.Get()) {
            ApplyActivation(*component);
        }
    }
}

void World::CollectActivationChanges(SceneObject& object, bool parentActive,
                                     std::vector<Handle<Component>>& changed) {
    // If an active object with an active child is switched off, both flip and the components of
    // both are listed. A child that was already off by its own flag does not flip, so its
    // components get no second OnDisable.
    const bool active = parentActive && object._activeSelf && !object._destroying;
    const bool flipped = active != object._activeInHierarchy;
    object._activeInHierarchy = active;
    if (flipped) {
        for (const auto& component : object._components) {
            changed.emplace_back(component.get());
        }
    }
    for (const auto& child : object._children) {
        CollectActivationChanges(*child, active, changed);
    }
}

// On an inactive object nothing happens yet: the component wakes when its object becomes active.
void World::ComponentAttached(Component& component) {
    if (component._owner->_activeInHierarchy) {
        ApplyActivation(component);
    }
}

// Brings a component in line with its flags and can be called repeatedly: _awoken lets Awake run
// once, and _enableCalled keeps OnEnable and OnDisable alternating. Awake needs only an active
// object; OnEnable also needs the component's own flag.
void World::ApplyActivation(Component& component) {
    if (component._destroying) {
        return;
    }
    const Handle<Component> handle(component);
    const bool active = component._owner->_activeInHierarchy;
    if (active && !component._awoken) {
        AwakeComponent(component);
        // Awake may have destroyed the component, so the handle is tested before the component is
        // touched.
        if (!handle || component._destroying) {
            return;
        }
    }
    // Read again, since Awake may have switched the object or the component off.
    const bool shouldEnable = component._owner->_activeInHierarchy && component._enabled;
    if (shouldEnable && !component._enableCalled) {
        EnableComponent(component);
    } else if (!shouldEnable && component._enableCalled) {
        DisableComponent(component);
    }
}

void World::AwakeComponent(Component& component) {
    component._awoken = true;
    // The position is remembered so that RemoveFromLive finds the entry without a search.
    component._liveIndex = static_cast<std::int32_t>(_live.size());
    _live.push_back(&component);
    const Component::FrameSteps steps = component.DeclaredFrameSteps();
    if (steps.update) {
        component._updateIndex = static_cast<std::int32_t>(_updating.size());
        _updating.push_back(&component);
    }
    if (steps.lateUpdate) {
        component._lateUpdateIndex = static_cast<std::int32_t>(_lateUpdating.size());
        _lateUpdating.push_back(&component);
    }
    component._startQueued = true;
    _pendingStart.emplace_back(&component);
    _pendingStartMayRun = true;
    // Runs after all bookkeeping: if it destroys the component, teardown finds every list entry to
    // clear.
    component.Awake();
}

void World::EnableComponent(Component& component) {
    component._enableCalled = true;
    // A Start put off while the component was disabled may now be due; without this,
    // RunPendingStarts would return early.
    _pendingStartMayRun = true;
    component.OnEnable();
}

void World::DisableComponent(Component& component) {
    component._enableCalled = false;
    // OnDisable may free the component, so its owner is read only if the handle still holds.
    const Handle<Component> handle(component);
    component.OnDisable();
    // Routines end with their object's activity, not with the component's own enabled flag.
    if (handle && !component._owner->_activeInHierarchy) {
        _routines.StopAll(component.Id());
    }
}

void World::TearDown(Component& component) {
    if (component._destroying) {
        return;
    }
    // Set first, so that a step which destroys the same component again returns at once.
    component._destroying = true;
    if (component._enableCalled) {
        component._enableCalled = false;
        component.OnDisable();
    }
    // A component that never woke gets no OnDestroy.
    if (component._awoken) {
        component.OnDestroy();
    }
    _routines.StopAll(component.Id());
    RemoveFromLive(component);
}

// Leaves holes instead of erasing, since a walk may be running and other components remember their
// positions. From A, B, C, removing B leaves A, null, C with C still at 2; compaction later moves
// it to 1. An index of -1 makes a second call harmless.
void World::RemoveFromLive(Component& component) {
    if (component._liveIndex >= 0) {
        _live[static_cast<std::size_t>(component._liveIndex)] = nullptr;
        component._liveIndex = -1;
        _liveHasHoles = true;
    }
    if (component._updateIndex >= 0) {
        _updating[static_cast<std::size_t>(component._updateIndex)] = nullptr;
        component._updateIndex = -1;
        _updatingHasHoles = true;
    }
    if (component._lateUpdateIndex >= 0) {
        _lateUpdating[static_cast<std::size_t>(component._lateUpdateIndex)] = nullptr;
        component._lateUpdateIndex = -1;
        _updatingHasHoles = true;
    }
}

void World::Destroy(SceneObject& object) {
    // Queued as a handle: an object asked for twice, or freed in the meantime, resolves to null
    // when the queue is processed.
    _destroyObjects.push_back(object.Self());
}

void World::Destroy(Component& component) {
    _destroyComponents.emplace_back(&component);
}

void World::DestroyImmediate(SceneObject& object) {
    if (object._destroying) {
        return;
    }
    if (tearDownDepth > 0) {
        Destroy(object);
        return;
    }
    std::vector<Handle<SceneObject>> subtree;
    CollectSubtree(object, subtree);
    // All members are marked before any step runs, so a step sees the whole subtree as going, and
    // destroying a member from there does nothing.
    for (const Handle<SceneObject>& member : subtree) {
        member->_destroying = true;
    }
    {
        TearDownScope scope;
        for (const Handle<SceneObject>& member : subtree) {
            for (const auto& component : member->_components) {
                TearDown(*component);
            }
            member->_activeInHierarchy = false;
        }
    }
    // Frees the object with everything below it, once every step has returned and the depth is
    // down again.
    Detach(object).reset();
}

void World::DestroyImmediate(Component& component) {
    if (component._destroying) {
        return;
    }
    if (tearDownDepth > 0) {
        Destroy(component);
        return;
    }
    {
        TearDownScope scope;
        TearDown(component);
    }
    auto& components = component._owner->_components;
    // Dropping the owning pointer frees the component, so the reference must not be used after
    // this.
    std::erase_if(components, [&](const auto& owned) { return owned.get() == &component; });
}

// Steps run here may queue more. The inner loops go by index and read the size again, so additions
// to the list being walked are taken in; the outer loop catches components queued while objects
// are destroyed.
void World::ProcessDestroyQueue() {
    while (!_destroyObjects.empty() || !_destroyComponents.empty()) {
        for (std::size_t i = 0; i < _destroyComponents.size(); ++i) {
            if (Component* component = _destroyComponents[i].Get()) {
                DestroyImmediate(*component);
            }
        }
        _destroyComponents.clear();
        for (std::size_t i = 0; i < _destroyObjects.size(); ++i) {
            if (SceneObject* object = _destroyObjects[i].Get()) {
                DestroyImmediate(*object);
            }
        }
        _destroyObjects.clear();
    }
}

void World::RunPendingStarts() {
    if (!_pendingStartMayRun) {
        return;
    }
    // Cleared before the steps run: a Start that wakes or enables something sets it again for the
    // next call.
    _pendingStartMayRun = false;
    _startingNow.clear();
    // Walking a separate list keeps it unchanged while Start runs. If A's Start creates B in frame
    // 1, B wakes at once but gets its Start, and its first Update, in frame 2.
    std::swap(_startingNow, _pendingStart);
    for (const Handle<Component>& handle : _startingNow) {
        Component* component = handle.Get();
        if (component == nullptr || component->_started) {
            continue;
        }
        if (!component->IsActiveAndEnabled()) {
            // Keeps waiting without raising the flag; waking or enabling a component raises it.
            _pendingStart.push_back(handle);
            continue;
        }
        component->_started = true;
        component->_startQueued = false;
        component->Start();
    }
}

void World::UpdateAll(bool late) {
    std::vector<Component*>& walked = late ? _lateUpdating : _updating;
    // By index, because an Update may wake components and make the vector grow. Newcomers are
    // reached in the same walk but skipped, as they have not started.
    for (std::size_t i = 0; i < walked.size(); ++i) {
        Component* component = walked[i];
        // IsActiveAndEnabled, written out for the walk every frame makes; a walked component
        // has an owner.
        if (component == nullptr || !component->_started || !component->_enabled ||
            component->_destroying || !component->_owner->_activeInHierarchy) {
            continue;
        }
        if (late) {
            component->LateUpdate();
        } else {
            component->Update();
        }
    }
}

void World::CompactLive() {
    CompactUpdating();
    if (!_liveHasHoles) {
        return;
    }
    // Keeps the order of the remaining components, so the steps still run in the order they woke.
    std::erase(_live, nullptr);
    for (std::size_t i = 0; i < _live.size(); ++i) {
        _live[i]->_liveIndex = static_cast<std::int32_t>(i);
    }
    _liveHasHoles = false;
}

void World::CompactUpdating() {
    if (!_updatingHasHoles) {
        return;
    }
    // The index member is passed in, so both lists are renumbered by the same code.
    auto compact = [](std::vector<Component*>& walked, std::int32_t Component::*index) {
        std::erase(walked, nullptr);
        for (std::size_t i = 0; i < walked.size(); ++i) {
            walked[i]->*index = static_cast<std::int32_t>(i);
        }
    };
    compact(_updating, &Component::_updateIndex);
    compact(_lateUpdating, &Component::_lateUpdateIndex);
    _updatingHasHoles = false;
}

void World::SetApplicationFocus(bool hasFocus) {
    for (std::size_t i = 0; i < _live.size(); ++i) {
        if (Component* component = _live[i];
            component != nullptr && component->IsActiveAndEnabled()) {
            component->OnApplicationFocus(hasFocus);
        }
    }
    onApplicationFocus.Raise(hasFocus);
}

void World::Step(float deltaTime) {
    _inFrame = true;
    // Runs on every way out of the frame: with _inFrame left set, LoadScene would only store its
    // request until another Step.
    struct EndFrame {
        World& world;
        ~EndFrame() {
            world._input.EndFrame();
            world._inFrame = false;
        }
    } endFrame{*this};

    _time.deltaTime = deltaTime;
    _time.time += static_cast<double>(deltaTime);
    ++_time.frameCount;
    _time.realtimeSinceStartup =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - _startedAt).count();

    // Comes before the update walk, so a component starts and gets its first Update in the same
    // frame.
    RunPendingStarts();
    UpdateAll(false);
    // By index, so the loop survives a service being added during the call.
    for (std::size_t i = 0; i < _services.size(); ++i) {
        _services[i].second->Poll();
    }
    _routines.ResumeFrameWaits();
    for (std::size_t i = 0; i < _services.size(); ++i) {
        _services[i].second->Animate(deltaTime);
    }
    UpdateAll(true);
    // Time left over is carried to the next frame. With frames of 0.04 s and a step of 1/60 s,
    // successive frames run 2, 2 and 3 fixed steps.
    _fixedAccumulator += static_cast<double>(deltaTime);
    const double fixedStep = static_cast<double>(_time.fixedDeltaTime);
    // The small tolerance lets a sum that rounding left just short of a step still count. A step
    // of zero would never use up the time, hence the first test.
    while (fixedStep > 0.0 && _fixedAccumulator + 1e-9 >= fixedStep) {
        _fixedAccumulator -= fixedStep;
        for (std::size_t i = 0; i < _services.size(); ++i) {
            _services[i].second->FixedStep(_time.fixedDeltaTime);
        }
    }
    for (std::size_t i = 0; i < _services.size(); ++i) {
        _services[i].second->Render();
    }
    // Runs ahead of the destroy queue, so these routines can still reach objects passed to Destroy
    // in this frame.
    _routines.ResumeEndOfFrameWaits();
    ProcessDestroyQueue();
    if (_pendingLoad >= 0) {
        const int index = std::exchange(_pendingLoad, -1);
        // LoadSceneNow follows up a load asked for by the builder only outside a frame, so the
        // flag is lowered around it.
        _inFrame = false;
        LoadSceneNow(index);
        _inFrame = true;
    }
    // Last, when no walk is running, and after a load, whose teardown of the old scene leaves
    // holes too.
    CompactLive();
}

}  // namespace Engine
