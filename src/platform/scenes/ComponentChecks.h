#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

class Component;
class SceneObject;
class World;

// What a start-up check looks at: a world that never runs, holding as templates the scene file
// read under a holder object and every template file that it names, each under its path.
class CheckedScene {
public:
    // `holder`: the object the scene file `fileName` was read under; null when every object to
    // check is a template of its own. `objectFiles`: the file each object under the holder was
    // read from, where the scene file includes others.
    CheckedScene(World& world, const SceneObject* holder = nullptr, std::string fileName = {},
                 std::map<const SceneObject*, std::string> objectFiles = {});

    World& GetWorld() const { return _world; }
    // The file that `object` was read from: the scene file or one it includes, or its
    // template's path.
    std::string FileOf(const SceneObject& object) const;
    // "scenes/main.json: Windows/GameWindow": the file and the object's path of names in it, as
    // the errors of a file being read name an object.
    std::string Where(const SceneObject& object) const;
    // The object's path of names in its file ("Fight/PlayerContainer").
    std::string PathOf(const SceneObject& object) const;
    // The scene file read under the holder; empty without one.
    const std::string& SceneFile() const { return _fileName; }
    // Whether the scene, as it will run, holds a component that `accept` takes: the first lookup
    // of the live scene (World::FindAnyComponent) passes over objects switched off, and so does
    // this. Without a holder, every template is taken for the scene.
    bool SceneHolds(const std::function<bool(const Component&)>& accept) const;
    // The component SceneHolds finds first, or null.
    Component* SceneFirst(const std::function<bool(const Component&)>& accept) const;

private:
    World& _world;
    const SceneObject* _holder;
    std::string _fileName;
    std::map<const SceneObject*, std::string> _objectFiles;
};

// Runs the registered checks of each component under the world's templates, active or not, whose
// type has checks (see ComponentTypes.h): their errors in tree order. For a scene read to be
// checked, never run, so the components have not woken.
std::vector<std::string> CheckComponents(const CheckedScene& scene);

}  // namespace Engine
