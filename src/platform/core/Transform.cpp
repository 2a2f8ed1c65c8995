/*
 * Turns local position, rotation and scale into a pose in the world and back. A setter that
 * changes a value marks this transform and the subtree below it; the next read climbs through the
 * parents as far as a kept pose or a root, and keeps each result on the way down. Values given in
 * world space are converted through the parent and then go through the local setters, so they mark
 * the subtree in the same way.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace Engine {

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = _owner->ParentObject();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

void Transform::SetLocalPosition(Vector3 value) {
    if (value != _localPosition) {
        _localPosition = value;
        MarkWorldPoseStale();
    }
}

void Transform::SetLocalRotation(Quaternion value) {
    if (value != _localRotation) {
        _localRotation = value;
        MarkWorldPoseStale();
    }
}

void Transform::SetLocalScale(Vector3 value) {
    if (value != _localScale) {
        _localScale = value;
        MarkWorldPoseStale();
    }
}

void Transform::MarkWorldPoseStale() {
    if (_worldPoseStale) {
        return;
    }
    // Counted across all transforms, so that a version is never handed out twice. A transform
    // already marked has a version nobody has read a pose after, so it needs no new one.
    static std::uint64_t versions = 0;
    _worldPoseStale = true;
    _poseVersion = ++versions;
    for (std::size_t i = 0; i < _owner->ChildCount(); ++i) {
        _owner->ChildAt(i).GetTransform().MarkWorldPoseStale();
    }
}

Transform::Pose Transform::WorldPose() const {
    if (!_worldPoseStale) {
        return _worldPose;
    }
    if (const Transform* parent = ParentTransform()) {
        // With the parent at (10, 0, 0), unrotated and scaled by 2, a local position of (1, 0, 0)
        // gives 10 + 2 * 1 = 12 on x.
        const Pose above = parent->WorldPose();
        _worldPose.position =
            above.position + above.rotation * Vector3::Scale(above.scale, _localPosition);
        _worldPose.rotation = above.rotation * _localRotation;
        // Multiplied axis by axis: the skew that a turned child gets under an uneven scale has no
        // place in a Pose.
        _worldPose.scale = Vector3::Scale(above.scale, _localScale);
    } else {
        _worldPose = {_localPosition, _localRotation, _localScale};
    }
    // Clearing the mark lets the next change mark the subtree again and take a new version.
    _worldPoseStale = false;
    return _worldPose;
}

Vector3 Transform::Position() const {
    return WorldPose().position;
}

Quaternion Transform::Rotation() const {
    return WorldPose().rotation;
}

Vector3 Transform::LossyScale() const {
    return WorldPose().scale;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = ParentTransform();
    // Solves world = parent * local for the local rotation.
    SetLocalRotation(parent != nullptr ? (parent->Rotation().Inverse() * world).Normalized()
                                       : world);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose pose = WorldPose();
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

// Undoes TransformPoint in reverse order: position, then rotation, then scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose pose = WorldPose();
    const Vector3 unrotated = pose.rotation.Inverse() * (world - pose.position);
    const Vector3 scale = pose.scale;
    // An axis scaled to zero has lost its coordinate, so it yields 0 instead of an infinity or
    // NaN.
    auto safe = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {safe(unrotated.x, scale.x), safe(unrotated.y, scale.y), safe(unrotated.z, scale.z)};
}

void Transform::CopyLocalFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
    MarkWorldPoseStale();
}

}  // namespace Engine
