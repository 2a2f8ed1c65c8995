#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// The root objects of one loaded scene. A live scene runs its components; the world's template
// store is a scene that never does.
class Scene {
public:
    Scene(int buildIndex, bool live) : _buildIndex(buildIndex), _live(live) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int BuildIndex() const { return _buildIndex; }
    bool IsLive() const { return _live; }
    std::size_t RootCount() const { return _roots.size(); }
    SceneObject& RootAt(std::size_t index) const { return *_roots.at(index); }

private:
    friend class World;
    friend class SceneObject;

    int _buildIndex;
    bool _live;
    std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace Engine
