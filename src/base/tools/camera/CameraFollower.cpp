#include "base/tools/camera/CameraFollower.h"

namespace BaseModule::Tools::Camera {

void CameraFollower::SetFollowTarget(Engine::Handle<Engine::SceneObject> target) {
    if (target) {
        _offset = target->GetTransform().Position() - GetTransform().Position();
    }
    _followTarget = target;
}

void CameraFollower::Awake() {
    // The scene may have placed either object after naming the target; the offset is taken from
    // where they stand when the follower comes to life.
    SetFollowTarget(_followTarget);
}

void CameraFollower::Update() {
    if (!_followTarget || !follow) {
        return;
    }
    const Engine::Vector3 own = GetTransform().Position();
    Engine::Vector3 position = _followTarget->GetTransform().Position() - _offset;
    if (_freezeX) {
        position.x = own.x;
    }
    if (_freezeY) {
        position.y = own.y;
    }
    if (_freezeZ) {
        position.z = own.z;
    }
    GetTransform().SetPosition(position);
}

}  // namespace BaseModule::Tools::Camera
