#pragma once

#include <cstdint>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. The pose in the world is
// kept once computed and computed again only after this transform or one above it changed: most
// objects stand still in most frames, while physics, drawing and layout ask for their poses every
// frame.
//
// Dirty Flag pattern. A kept pose implies that every pose above it is kept too (a pose is computed
// from its parent's), so a change marks the subtree below it and can stop at a transform that is
// already marked: everything under that one is marked as well.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 value);
    void SetLocalRotation(Quaternion value);
    void SetLocalScale(Vector3 value);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 LossyScale() const;
    void SetPosition(Vector3 world);
    void SetRotation(Quaternion world);

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    struct Pose {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    // Position, rotation and scale in the world at once.
    Pose WorldPose() const;
    // Changes whenever the pose in the world may have changed (this transform or one above it
    // was changed), and never comes back to an earlier value: whoever keeps the version seen
    // with a pose read after it knows whether to read the pose again. The same version as
    // before means the same pose.
    std::uint64_t PoseVersion() const { return _poseVersion; }

    // Copies local values, not the owner: used when a template is instantiated.
    void CopyLocalFrom(const Transform& other);
    // The owner moved under another parent: its pose in the world is no longer what was kept.
    void ParentChanged() { MarkWorldPoseStale(); }

private:
    const Transform* ParentTransform() const;
    void MarkWorldPoseStale();

    SceneObject* _owner;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale = Vector3::One();
    mutable Pose _worldPose{};
    mutable bool _worldPoseStale = true;
    std::uint64_t _poseVersion = 0;
};

}  // namespace Engine
