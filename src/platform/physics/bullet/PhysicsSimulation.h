#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btDefaultCollisionConfiguration.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

#include "platform/core/ObjectId.h"
#include "platform/math/Vector3.h"
#include "platform/physics/bullet/BodyRecord.h"
#include "platform/physics/bullet/JointRecord.h"

namespace Engine {

class CharacterJoint;
class Collider;
class Rigidbody;
class SceneObject;

// The Bullet world behind PhysicsWorld and the records of what the scenes put into it.
//
// Components only announce themselves (Add, Remove, Changed); nothing is built until the next
// Step, which sees every object's components together whatever order they woke in, and never
// reads a component or object that announced it is leaving. Records are kept in the order they
// joined, which with Bullet's own fixed order makes a run repeatable.
class PhysicsSimulation {
public:
    PhysicsSimulation();
    ~PhysicsSimulation();
    PhysicsSimulation(const PhysicsSimulation&) = delete;
    PhysicsSimulation& operator=(const PhysicsSimulation&) = delete;

    Vector3 Gravity() const { return _gravity; }
    void SetGravity(Vector3 gravity);
    void Step(float deltaTime);

    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(const Rigidbody& rigidbody);
    void AddCollider(Collider& collider);
    void RemoveCollider(const Collider& collider);
    void ColliderChanged(const Collider& collider);
    void AddJoint(CharacterJoint& joint);
    void RemoveJoint(const CharacterJoint& joint);
    void JointChanged(const CharacterJoint& joint);

    // The live velocities of a body that is in the simulation; zero for any other.
    Vector3 VelocityOf(const Rigidbody& rigidbody) const;
    Vector3 AngularVelocityOf(const Rigidbody& rigidbody) const;

private:
    using Mode = BodyRecord::Mode;

    BodyRecord& RecordFor(const SceneObject& object);
    BodyRecord* FindRecord(ObjectId object) const;
    const btRigidBody* LiveBody(const Rigidbody& rigidbody) const;
    JointRecord* FindJoint(ObjectId joint) const;
    void StructureChanged(BodyRecord& record);

    // Before a step: builds what joined or changed and drops what left.
    void Synchronise();
    bool Rebuild(BodyRecord& record);
    void Discard(std::size_t index);
    void RemoveFromWorld(BodyRecord& record);
    void Configure(BodyRecord& record, Mode mode);
    void ApplyGravitySetting(BodyRecord& record, bool useGravity);

    void PrepareStep(BodyRecord& record, float deltaTime);
    void FollowObject(BodyRecord& record, float deltaTime);
    static void ResetKinematicNotes(BodyRecord& record, const Transform::Pose& pose);
    // Bullet's body stood at the previous noted pose and now stands at the last one; the step
    // about to run derives its velocity from the move.
    static void HandOverKinematicMove(BodyRecord& record);
    // As a step would have left it: at the last noted pose, with the velocity of the last move.
    static void CatchUpKinematic(BodyRecord& record);
    void ApplyMotion(BodyRecord& record, Rigidbody& rigidbody, float deltaTime);
    void FinishStep(BodyRecord& record);

    void BuildJoints();
    void BuildJoint(JointRecord& record);
    void DropJoint(JointRecord& record);
    void DropJointsOf(const BodyRecord& body);
    void PlaceJointsInWorld();

    void WakeTouching(const btCollisionObject& body);

    // Bullet's world and its parts; the world goes first.
    std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;

    // In the order of joining. Joints go before bodies, since constraints point at bodies.
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::unordered_map<ObjectId, BodyRecord*, ObjectIdHash> _bodyByObject;
    std::vector<BodyRecord*> _writeOrder;
    std::vector<std::unique_ptr<JointRecord>> _joints;
    std::vector<ColliderGeometry> _geometryScratch;

    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    bool _structureChanged = false;
    std::uint64_t _nextSequence = 0;
};

}  // namespace Engine
