#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/ObjectId.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

class PolygonCollider2D;
class Rigidbody2D;
class SceneObject;

// The Box2D side of Physics2DWorld: one b2Body per scene object that has 2D physics components,
// kept in the order the objects joined so that every run steps the same way.
class Simulation2D {
public:
    Simulation2D();
    ~Simulation2D();
    Simulation2D(const Simulation2D&) = delete;
    Simulation2D& operator=(const Simulation2D&) = delete;

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    void Join(Rigidbody2D& rigidbody, SceneObject& object);
    void Leave(Rigidbody2D& rigidbody, ObjectId object);
    void Join(PolygonCollider2D& collider, SceneObject& object);
    void Leave(const PolygonCollider2D& collider, ObjectId object);

    void SettingsChanged(const Rigidbody2D& rigidbody, ObjectId object);
    void ShapeChanged(ObjectId object);
    // The body that `rigidbody` moves, or null while it moves none.
    b2Body* BodyOf(const Rigidbody2D& rigidbody, ObjectId object) const;

    void Step(float deltaTime);

private:
    struct Body {
        ObjectId object{};
        Handle<SceneObject> owner;
        b2Body* body = nullptr;
        Handle<Rigidbody2D> rigidbody;
        std::vector<Handle<PolygonCollider2D>> colliders;
        // What the colliders were cut into, scaled as the fixtures are: what the mass is spread
        // over.
        std::vector<std::vector<Vector2>> pieces;
        // The scene object's pose when the two were last made to agree, to tell a move by code
        // from the body's own, and the body's pose at that moment.
        Vector3 syncedPosition;
        Quaternion syncedRotation;
        b2Vec2 bodyPositionAtSync{0.0f, 0.0f};
        float bodyAngleAtSync = 0.0f;
    };

    Body* Find(ObjectId object) const;
    Body& FindOrCreate(SceneObject& object);
    void RemoveIfUnused(Body& body);
    void ApplySettings(Body& body);
    void ApplyMass(Body& body);
    void RebuildShape(Body& body);
    void FollowMovedObject(Body& body);
    void WriteBack(Body& body);

    std::unique_ptr<b2World> _world;
    std::vector<std::unique_ptr<Body>> _bodies;
};

}  // namespace Engine
