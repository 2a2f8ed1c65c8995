#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Vector3.h"

namespace BaseModule::Tools::Camera {

// Keeps its object at a fixed offset from a target every frame, the offset being whatever lay
// between them when the target was set. A frozen axis keeps the follower's own coordinate, so a
// side-on camera can track a fighter without bobbing up and down with it.
class CameraFollower : public Engine::ComponentOf<CameraFollower> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("follow", follow);
        v.Field("followTarget", _followTarget);
        v.Field("freezeX", _freezeX);
        v.Field("freezeY", _freezeY);
        v.Field("freezeZ", _freezeZ);
        v.Field("offset", _offset);
    }

    CameraFollower() = default;

    // Following is on; off, the follower stays where it is and the offset is kept.
    bool follow = true;

    Engine::Handle<Engine::SceneObject> FollowTarget() const { return _followTarget; }
    // A present target takes the offset anew from where both stand now; an empty one only clears
    // the target and keeps the offset.
    void SetFollowTarget(Engine::Handle<Engine::SceneObject> target);

    // Scene set-up: the axes on which the follower keeps its own coordinate.
    void SetFreezeX(bool freeze) { _freezeX = freeze; }
    void SetFreezeY(bool freeze) { _freezeY = freeze; }
    void SetFreezeZ(bool freeze) { _freezeZ = freeze; }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::SceneObject> _followTarget;
    bool _freezeX = false;
    bool _freezeY = false;
    bool _freezeZ = false;
    // Target position minus follower position, in world space.
    Engine::Vector3 _offset{};
};

}  // namespace BaseModule::Tools::Camera
