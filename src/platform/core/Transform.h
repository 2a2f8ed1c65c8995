#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Engine {

class SceneObject;

// Position, rotation and scale of a scene object relative to its parent. World values are derived
// by walking up the parents, which stays cheap for the shallow hierarchies of a scene.
class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}

    Vector3 LocalPosition() const { return _localPosition; }
    Quaternion LocalRotation() const { return _localRotation; }
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalPosition(Vector3 value) { _localPosition = value; }
    void SetLocalRotation(Quaternion value) { _localRotation = value; }
    void SetLocalScale(Vector3 value) { _localScale = value; }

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
    // Position, rotation and scale in the world at once, in one walk up the parents.
    Pose WorldPose() const;

    // Copies local values, not the owner: used when a template is instantiated.
    void CopyLocalFrom(const Transform& other);

private:
    const Transform* ParentTransform() const;

    SceneObject* _owner;
    Vector3 _localPosition{};
    Quaternion _localRotation{};
    Vector3 _localScale = Vector3::One();
};

}  // namespace Engine
