#pragma once

namespace Engine::UI {

class MeshBuilder;

// A component on a graphic's object that edits the graphic's mesh each time it is built (the
// mesh-effect hook). The graphic calls every active, enabled effect on its object, in component
// order, after building its own mesh.
class IMeshEffect {
public:
    virtual void ModifyMesh(MeshBuilder& builder) = 0;

protected:
    ~IMeshEffect() = default;
};

}  // namespace Engine::UI
