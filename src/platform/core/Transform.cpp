#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

namespace Engine {

const Transform* Transform::ParentTransform() const {
    const SceneObject* parent = _owner->ParentObject();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

Vector3 Transform::Position() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->TransformPoint(_localPosition) : _localPosition;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->Rotation() * _localRotation : _localRotation;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? Vector3::Scale(parent->LossyScale(), _localScale) : _localScale;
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
    return Position() + Rotation() * Vector3::Scale(LossyScale(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Vector3 unrotated = Rotation().Inverse() * (world - Position());
    const Vector3 scale = LossyScale();
    auto safe = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {safe(unrotated.x, scale.x), safe(unrotated.y, scale.y), safe(unrotated.z, scale.z)};
}

void Transform::CopyLocalFrom(const Transform& other) {
    _localPosition = other._localPosition;
    _localRotation = other._localRotation;
    _localScale = other._localScale;
}

}  // namespace Engine
