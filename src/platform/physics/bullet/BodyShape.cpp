/*
 * Turns the colliders of one object into a single Bullet shape whose origin is the centre of mass.
 * Each geometry becomes a scaled part with its volume; the volumes become mass shares, from which
 * Bullet derives the centre, the principal axes and the inertia for a total mass of 1. The parts
 * are then shifted into that frame. The result carries the compound, its parts and the frame
 * together, because the compound only points to its parts.
 */
#include "platform/physics/bullet/BodyShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include "platform/physics/bullet/BulletMath.h"

namespace Engine {
namespace {

constexpr float Pi = std::numbers::pi_v<float>;

// One child shape and its volume, which serves as its weight when the mass is shared out.
struct Part {
    std::unique_ptr<btCollisionShape> shape;
    float volume = 0.0f;
};

float AxisOf(Vector3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

Part MakeSphere(float radius) {
    return {std::make_unique<btSphereShape>(radius), 4.0f / 3.0f * Pi * radius * radius * radius};
}

Part MakePart(const ColliderGeometry& geometry, Vector3 scale) {
    switch (geometry.kind) {
        case ColliderGeometry::Kind::Box: {
            const Vector3 size = Vector3::Scale(geometry.size, scale);
            // Bullet's box takes half edge lengths, while the volume uses the full ones.
            return {std::make_unique<btBoxShape>(ToBullet(size * 0.5f)), size.x * size.y * size.z};
        }
        case ColliderGeometry::Kind::Sphere:
            return MakeSphere(geometry.radius * std::max({scale.x, scale.y, scale.z}));
        case ColliderGeometry::Kind::Capsule: {
            const int along = geometry.direction;
            // The larger of the two cross axes scales the radius, as the section must stay round.
            // For direction 1 these are z and x.
            const float across =
                std::max(AxisOf(scale, (along + 1) % 3), AxisOf(scale, (along + 2) % 3));
            const float radius = geometry.radius * across;
            // Bullet's capsule height leaves out the caps, so both radii come off. Radius 0.5 and
            // height 2 at scale 1 leave a cylinder of 1; at scale (2, 1, 1) along y the radius is
            // 1, nothing is left and a sphere results.
            const float cylinder = geometry.height * AxisOf(scale, along) - 2.0f * radius;
            if (cylinder <= 0.0f) {
                return MakeSphere(radius);
            }
            const float volume = Pi * radius * radius * cylinder + MakeSphere(radius).volume;
            if (along == 0) {
                return {std::make_unique<btCapsuleShapeX>(radius, cylinder), volume};
            }
            if (along == 2) {
                return {std::make_unique<btCapsuleShapeZ>(radius, cylinder), volume};
            }
            return {std::make_unique<btCapsuleShape>(radius, cylinder), volume};
        }
    }
    return MakeSphere(0.0f);
}

}  // namespace

BodyShape BodyShape::Build(std::span<const ColliderGeometry> colliders, Vector3 scale) {
    BodyShape result;
    // An object without colliders still needs a usable inertia: 1/6 about each axis is that of a
    // solid cube with edge 1 and mass 1.
    if (colliders.empty()) {
        result.shape = std::make_unique<btEmptyShape>();
        result.unitInertia = btVector3(1.0f, 1.0f, 1.0f) / 6.0f;
        return result;
    }
    // Sizes use the scale without its sign, but centres below keep it: at x scale -2 a centre at x
    // = 1 moves to -2 while a box becomes twice as wide.
    const Vector3 size{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(colliders.size()));
    std::vector<btScalar> masses;
    std::vector<btTransform> placements;
    float totalVolume = 0.0f;
    for (const ColliderGeometry& geometry : colliders) {
        Part part = MakePart(geometry, size);
        placements.emplace_back(btQuaternion::getIdentity(),
                                ToBullet(Vector3::Scale(geometry.center, scale)));
        compound->addChildShape(placements.back(), part.shape.get());
        masses.push_back(part.volume);
        totalVolume += part.volume;
        // The compound does not own its children, so the parts must live as long as it does.
        result.parts.push_back(std::move(part.shape));
    }
    // Mass follows volume, so a heavy torso box and a thin arm capsule on one body balance as
    // they look; shapes without volume share the mass evenly.
    for (btScalar& mass : masses) {
        // Volumes 3 and 1 become shares 0.75 and 0.25. The test also avoids dividing by zero when
        // every part is flat or has radius 0.
        mass = totalVolume > 0.0f ? mass / totalVolume : 1.0f / static_cast<float>(masses.size());
    }
    // Needs the children at their original placements, so it must run before they are shifted
    // below.
    compound->calculatePrincipalAxisTransform(masses.data(), result.centerOfMass,
                                              result.unitInertia);
    const btTransform toBody = result.centerOfMass.inverse();
    for (std::size_t i = 0; i < placements.size(); ++i) {
        // Passing false puts off the bounding box update, which is done once after the loop.
        compound->updateChildTransform(static_cast<int>(i), toBody * placements[i], false);
    }
    compound->recalculateLocalAabb();
    result.shape = std::move(compound);
    return result;
}

}  // namespace Engine
