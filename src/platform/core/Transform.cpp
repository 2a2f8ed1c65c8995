#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace Engine {

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = _owner->ParentObject();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Transform::Pose Transform::WorldPose() const {
    // Folded from this object up to the root, so each parent is visited once.
    Pose pose{_localPosition, _localRotation, _localScale};
    for (const SceneObject* parent = _owner->ParentObject(); parent != nullptr;
         parent = parent->ParentObject()) {
        const Transform& above = parent->GetTransform();
        pose.position = above._localPosition +
                        above._localRotation * Vector3::Scale(above._localScale, pose.position);
        pose.rotation = above._localRotation * pose.rotation;
        pose.scale = Vector3::Scale(above._localScale, pose.scale);
    }
    return pose;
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
    _localPosition = parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = ParentTransform();
    _localRotation =
        parent != nullptr ? (parent->Rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Pose pose = WorldPose();
    return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Pose pose = WorldPose();
    const Vector3 unrotated = pose.rotation.Inverse() * (world - pose.position);
    const Vector3 scale = pose.scale;
    auto safe = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {safe(unrotated.x, scale.x), safe(unrotated.y, scale.y), safe(unrotated.z, scale.z)};
}

void Transform::CopyLocalFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
}

}  // namespace Engine
