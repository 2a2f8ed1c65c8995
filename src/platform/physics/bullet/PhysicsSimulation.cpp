/*
 * Mirrors the scene's rigidbodies, colliders and character joints into a Bullet world, advances
 * that world and writes the poses of dynamic bodies back to their objects. Calls that add, remove
 * or change parts merely set flags; the next Step has Synchronise rebuild the flagged bodies first
 * and then the joints, whose frames depend on them. Step then copies scene changes into the
 * bodies, files joints in or out of the world, runs Bullet and writes results back parents first.
 * The pose last exchanged with the scene is kept in each record, which is how a move made by the
 * scene is told from one made by the simulation. Moves of kinematic bodies are noted and handed to
 * Bullet late, when a step or a velocity query needs them.
 */
#include "platform/physics/bullet/PhysicsSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BulletMath.h"

namespace Engine {
namespace {

constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
// Bullet locks a cone's swing when both spans are below this, and cannot shape an ellipse with
// one span of 0.
constexpr float SwingLockSpan = 0.05f;
constexpr float MaxLimitDegrees = 177.0f;
constexpr int ContactPoolSize = 128;

// Counts the ancestors: a root object has depth 0, its grandchild 2. Synchronise sorts the
// write-back by this number.
int DepthOf(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* at = object.ParentObject(); at != nullptr; at = at->ParentObject()) {
        ++depth;
    }
    return depth;
}

// Bullet expects unit quaternions, so the rotation is normalized before it becomes a transform.
// The result is the object's frame; callers multiply it by centerOfMass to get the body's frame.
btTransform ToBulletPose(const Transform::Pose& pose) {
    return ToBullet(pose.rotation.Normalized(), pose.position);
}

btTransform ObjectPose(const SceneObject& object) {
    return ToBulletPose(object.GetTransform().WorldPose());
}

// Compares with the pose last remembered, not with the body. FinishStep remembers what it wrote,
// so a difference here means that something other than the simulation moved the object.
bool PoseMoved(const BodyRecord& record, const Transform::Pose& pose) {
    return pose.position != record.syncedPosition || pose.rotation != record.syncedRotation;
}

void RememberPose(BodyRecord& record, const Transform::Pose& pose) {
    record.syncedPosition = pose.position;
    record.syncedRotation = pose.rotation;
}

void RememberPose(BodyRecord& record, const SceneObject& object) {
    RememberPose(record, object.GetTransform().WorldPose());
}

// Scales the spin down to the limit and keeps its axis: a speed of 14 against a limit of 7 is
// multiplied by 0.5. The test against 0 keeps the division from running on a body that does not
// spin.
void ClampAngularVelocity(btRigidBody& body, float maxAngularVelocity) {
    const btVector3 angular = body.getAngularVelocity();
    const float speed = angular.length();
    if (speed > maxAngularVelocity && speed > 0.0f) {
        body.setAngularVelocity(angular * (maxAngularVelocity / speed));
    }
}

// Twist axis, swing axis and the axis square to both as the columns of a rotation.
btMatrix3x3 JointBasis(Vector3 axis, Vector3 swingAxis) {
    // An axis too short to normalize falls back to x, since dividing by its length would fill the
    // frame with NaN.
    btVector3 twist = ToBullet(axis);
    if (twist.length2() < 1e-12f) {
        twist = btVector3(1.0f, 0.0f, 0.0f);
    }
    twist.normalize();
    btVector3 swing = ToBullet(swingAxis);
    // Takes out the part of the swing axis that lies along the twist: with twist (1,0,0), a swing
    // of (1,1,0) becomes (0,1,0) and the third axis (0,0,1). If nothing is left because the two
    // were parallel, btPlaneSpace1 supplies some perpendicular instead.
    swing -= twist * twist.dot(swing);
    if (swing.length2() < 1e-12f) {
        btVector3 unused;
        btPlaneSpace1(twist, swing, unused);
    }
    swing.normalize();
    const btVector3 third = twist.cross(swing);
    // btMatrix3x3 takes its values row by row, so listing the three x components first is what
    // puts the axes in the columns.
    return btMatrix3x3(twist.x(), swing.x(), third.x(), twist.y(), swing.y(), third.y(), twist.z(),
                       swing.z(), third.z());
}

// Bullet keeps pools of contact manifolds and collision algorithms, 4096 of each unless told, and
// threads a free list through every element as it makes them: over 4 MB written at once, most of
// the resident memory of a headless run. A fight's bodies touch each other in far fewer pairs;
// past the pool Bullet takes what it needs from the heap.
btDefaultCollisionConstructionInfo SmallPools() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = ContactPoolSize;
    info.m_defaultMaxCollisionAlgorithmPoolSize = ContactPoolSize;
    return info;
}

}  // namespace

// The world borrows the dispatcher, broadphase, solver and configuration by raw pointer, so they
// have to be made before it and outlive it.
PhysicsSimulation::PhysicsSimulation()
    : _configuration(std::make_unique<btDefaultCollisionConfiguration>(SmallPools())),
      _dispatcher(std::make_unique<btCollisionDispatcher>(_configuration.get())),
      _broadphase(std::make_unique<btDbvtBroadphase>()),
      _solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      _world(std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(),
                                                       _solver.get(), _configuration.get())) {
    _world->setGravity(ToBullet(_gravity));
}

// Constraints refer to their bodies and the world refers to both, so joints leave first, then
// bodies, all while the objects still exist.
PhysicsSimulation::~PhysicsSimulation() {
    for (const auto& joint : _joints) {
        DropJoint(*joint);
    }
    for (const auto& record : _bodies) {
        if (record->inWorld) {
            _world->removeRigidBody(record->body.get());
        }
    }
}

void PhysicsSimulation::SetGravity(Vector3 gravity) {
    _gravity = gravity;
    _world->setGravity(ToBullet(gravity));
    // Bullet leaves sleeping bodies asleep; a new pull must wake them.
    for (const auto& record : _bodies) {
        if (record->inWorld && record->IsDynamic()) {
            record->body->activate(true);
        }
    }
}

// ---- joining and leaving ----

BodyRecord& PhysicsSimulation::RecordFor(const SceneObject& object) {
    // One record serves an object however many components it has, and whichever component arrives
    // first creates it. Records live behind unique_ptr, so the raw pointers in the map, the write
    // order and the joints stay good when _bodies grows or shifts. The sequence number gives
    // objects of equal depth a fixed order.
    if (BodyRecord* found = FindRecord(object.Id())) {
        return *found;
    }
    auto record = std::make_unique<BodyRecord>();
    record->object = object.Self();
    record->sequence = _nextSequence++;
    BodyRecord& made = *record;
    _bodies.push_back(std::move(record));
    _bodyByObject.emplace(object.Id(), &made);
    return made;
}

BodyRecord* PhysicsSimulation::FindRecord(ObjectId object) const {
    const auto found = _bodyByObject.find(object);
    return found != _bodyByObject.end() ? found->second : nullptr;
}

// Two flags work together: the record's says which body to rebuild, the simulation's lets
// Synchronise return at once when nothing was touched. Several changes before a step therefore
// cost one rebuild.
void PhysicsSimulation::StructureChanged(BodyRecord& record) {
    record.needsRebuild = true;
    _structureChanged = true;
}

void PhysicsSimulation::AddRigidbody(Rigidbody& rigidbody) {
    BodyRecord& record = RecordFor(rigidbody.Owner());
    // Adding the same Rigidbody again passes this test and simply asks for a rebuild. A handle
    // whose Rigidbody is gone does not block a new one.
    if (record.rigidbody && record.rigidbody.Id() != rigidbody.Id()) {
        Log::Error("Object '" + rigidbody.Name() +
                   "' has more than one Rigidbody; only the first one is simulated");
        return;
    }
    record.rigidbody = Handle<Rigidbody>(rigidbody);
    StructureChanged(record);
}

void PhysicsSimulation::RemoveRigidbody(const Rigidbody& rigidbody) {
    BodyRecord* record = FindRecord(rigidbody.Owner().Id());
    // The identity check matters when an object has two Rigidbodies: removing the one that
    // AddRigidbody turned away must not detach the simulated one. The record itself stays; Rebuild
    // then makes the body static if colliders remain, or has it discarded.
    if (record != nullptr && record->rigidbody.Id() == rigidbody.Id()) {
        record->rigidbody.Reset();
        StructureChanged(*record);
    }
}

void PhysicsSimulation::AddCollider(Collider& collider) {
    BodyRecord& record = RecordFor(collider.Owner());
    record.colliders.emplace_back(&collider);
    StructureChanged(record);
}

void PhysicsSimulation::RemoveCollider(const Collider& collider) {
    if (BodyRecord* record = FindRecord(collider.Owner().Id())) {
        std::erase_if(record->colliders,
                      [&](const Handle<Collider>& held) { return held.Id() == collider.Id(); });
        StructureChanged(*record);
    }
}

void PhysicsSimulation::ColliderChanged(const Collider& collider) {
    if (BodyRecord* record = FindRecord(collider.Owner().Id())) {
        StructureChanged(*record);
    }
}

// Searches by the joint's id and returns null if there is no record, which AddJoint uses to avoid
// a second record for one joint.
JointRecord* PhysicsSimulation::FindJoint(ObjectId joint) const {
    for (const auto& record : _joints) {
        if (record->joint.Id() == joint) {
            return record.get();
        }
    }
    return nullptr;
}

void PhysicsSimulation::AddJoint(CharacterJoint& joint) {
    if (FindJoint(joint.Id()) == nullptr) {
        auto record = std::make_unique<JointRecord>();
        record->joint = Handle<CharacterJoint>(joint);
        _joints.push_back(std::move(record));
    }
    // Wakes Synchronise even though no body changed, because BuildJoints runs from there; a new
    // record starts with needsRebuild set.
    _structureChanged = true;
}

void PhysicsSimulation::RemoveJoint(const CharacterJoint& joint) {
    const auto found = std::find_if(_joints.begin(), _joints.end(), [&](const auto& record) {
        return record->joint.Id() == joint.Id();
    });
    if (found != _joints.end()) {
        // The world must let go of the constraint before erasing the record destroys it.
        DropJoint(**found);
        _joints.erase(found);
    }
}

void PhysicsSimulation::JointChanged(const CharacterJoint& joint) {
    if (JointRecord* record = FindJoint(joint.Id())) {
        record->needsRebuild = true;
        // Changed settings deserve a fresh warning if the joint still cannot be built.
        record->reported = false;
        _structureChanged = true;
    }
}

// Gives null for a Rigidbody that is not simulated: one not yet built by a step, or a second one
// on the same object. The velocity getters turn that null into zero.
const btRigidBody* PhysicsSimulation::LiveBody(const Rigidbody& rigidbody) const {
    BodyRecord* record = FindRecord(rigidbody.Owner().Id());
    if (record == nullptr || !record->inWorld || record->rigidbody.Id() != rigidbody.Id()) {
        return nullptr;
    }
    // What is asked of a kinematic body is what it would be had Bullet followed every move.
    CatchUpKinematic(*record);
    return record->body.get();
}

Vector3 PhysicsSimulation::VelocityOf(const Rigidbody& rigidbody) const {
    const btRigidBody* body = LiveBody(rigidbody);
    return body != nullptr ? FromBullet(body->getLinearVelocity()) : Vector3::Zero();
}

Vector3 PhysicsSimulation::AngularVelocityOf(const Rigidbody& rigidbody) const {
    const btRigidBody* body = LiveBody(rigidbody);
    return body != nullptr ? FromBullet(body->getAngularVelocity()) : Vector3::Zero();
}

// ---- building ----

void PhysicsSimulation::Synchronise() {
    if (!_structureChanged) {
        return;
    }
    // Cleared before the work starts, so a joint that cannot be built yet does not bring
    // Synchronise back each step; it is tried again at the next structural change.
    _structureChanged = false;
    // Joints are built from where their bodies stand: a kinematic body stands where it was noted
    // at the last step, as Bullet would have it had it been told.
    for (const auto& record : _bodies) {
        if (record->kinematicBehind) {
            const btTransform noted =
                ToBullet(record->notedRotation.Normalized(), record->notedPosition) *
                record->shape.centerOfMass;
            // Both transforms are set to the noted pose, yet kinematicBehind stays set. If the
            // body is not rebuilt, HandOverKinematicMove later writes the previous and noted poses
            // afresh, so the move and its velocity are not lost.
            record->body->setWorldTransform(noted);
            record->body->setInterpolationWorldTransform(noted);
        }
    }
    // The index moves on only when the record stays. Discarding record 2 shifts the former record
    // 3 into its place, and that one must be looked at next.
    for (std::size_t i = 0; i < _bodies.size();) {
        BodyRecord& record = *_bodies[i];
        if (record.needsRebuild && !Rebuild(record)) {
            Discard(i);
            continue;
        }
        ++i;
    }
    // Refilled after the discards, since it holds raw pointers and could otherwise keep some to
    // destroyed records.
    _writeOrder.clear();
    for (const auto& record : _bodies) {
        _writeOrder.push_back(record.get());
    }
    // A parent's pose moves its children, so parents are written first.
    std::sort(_writeOrder.begin(), _writeOrder.end(), [](const BodyRecord* a, const BodyRecord* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->sequence < b->sequence;
    });
    // Comes last because a joint's frames need both bodies in place with their final centres of
    // mass.
    BuildJoints();
}

// Makes or refreshes the Bullet body from the scene and puts it into the world. Returns false,
// having touched neither body nor world, when the object is gone or has no Rigidbody and no
// colliders left; the caller must then discard the record.
bool PhysicsSimulation::Rebuild(BodyRecord& record) {
    const SceneObject* object = record.object.Get();
    std::erase_if(record.colliders, [](const Handle<Collider>& held) { return !held; });
    Rigidbody* rigidbody = record.rigidbody.Get();
    if (object == nullptr || (rigidbody == nullptr && record.colliders.empty())) {
        return false;
    }
    // Joint frames are relative to the old centre of mass, so the constraints go before the shape
    // changes; BuildJoints makes them again at the end of Synchronise.
    DropJointsOf(record);
    // Velocities have to be read now, because Configure sets them to zero.
    const bool wasDynamic = record.inWorld && record.IsDynamic();
    const btVector3 velocity = wasDynamic ? record.body->getLinearVelocity() : btVector3(0, 0, 0);
    const btVector3 angularVelocity =
        wasDynamic ? record.body->getAngularVelocity() : btVector3(0, 0, 0);
    RemoveFromWorld(record);

    _geometryScratch.clear();
    for (const Handle<Collider>& collider : record.colliders) {
        _geometryScratch.push_back(collider->Geometry());
    }
    BodyShape shape = BodyShape::Build(_geometryScratch, object->GetTransform().LossyScale());
    if (!record.body) {
        const btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, shape.shape.get());
        record.body = std::make_unique<btRigidBody>(info);
    } else {
        // The new shape is still held by the local variable here, so the body switches over before
        // the assignment below frees the old one. Moving the unique_ptr does not change the
        // shape's address.
        record.body->setCollisionShape(shape.shape.get());
    }
    record.shape = std::move(shape);
    record.depth = DepthOf(*object);
    // Multiplying by centerOfMass on the right goes from the object's frame to the body's frame;
    // FinishStep applies the inverse on the way back.
    record.body->setCenterOfMassTransform(ObjectPose(*object) * record.shape.centerOfMass);
    RememberPose(record, *object);
    ResetKinematicNotes(record, object->GetTransform().WorldPose());

    const Mode mode = rigidbody == nullptr
                          ? Mode::Static
                          : (rigidbody->IsKinematic() ? Mode::Kinematic : Mode::Dynamic);
    Configure(record, mode);
    if (wasDynamic && mode == Mode::Dynamic) {
        // A new shape for a moving body, say a collider added in flight, does not stop it.
        record.body->setLinearVelocity(velocity);
        record.body->setAngularVelocity(angularVelocity);
    }
    _world->addRigidBody(record.body.get());
    record.inWorld = true;
    record.needsRebuild = false;
    return true;
}

void PhysicsSimulation::Discard(std::size_t index) {
    BodyRecord& record = *_bodies[index];
    DropJointsOf(record);
    RemoveFromWorld(record);
    // The map key comes from the handle, as the object itself may already be gone. Erasing from
    // _bodies destroys the record, so it has to be the last step.
    _bodyByObject.erase(record.object.Id());
    _bodies.erase(_bodies.begin() + static_cast<std::ptrdiff_t>(index));
}

// Waking comes before removal because Bullet drops the body's contact manifolds along with it, and
// those are what WakeTouching searches. A body already out of the world is left alone, so callers
// need not check.
void PhysicsSimulation::RemoveFromWorld(BodyRecord& record) {
    if (!record.inWorld) {
        return;
    }
    // Bodies asleep on this one would otherwise hang in the air once it is gone.
    WakeTouching(*record.body);
    _world->removeRigidBody(record.body.get());
    record.inWorld = false;
}

// Scans the contact manifolds for pairs that include this body. Without its force argument,
// activate leaves static and kinematic partners as they are, so this reaches sleeping dynamic
// ones.
void PhysicsSimulation::WakeTouching(const btCollisionObject& body) {
    for (int i = 0; i < _dispatcher->getNumManifolds(); ++i) {
        btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* first = manifold->getBody0();
        const btCollisionObject* second = manifold->getBody1();
        if (first == &body || second == &body) {
            const btCollisionObject* other = first == &body ? second : first;
            // Bullet hands manifolds out as const; waking the other body is all that is done here.
            const_cast<btCollisionObject*>(other)->activate();
        }
    }
}

// Mode changes take the body out of the world and back, which is how Bullet re-files it among
// the moving or the fixed bodies; the rest of the world is left alone.
void PhysicsSimulation::Configure(BodyRecord& record, Mode mode) {
    btRigidBody& body = *record.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
    body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
    // Drag is applied by PrepareStep: Bullet's damping takes no values above 1.
    body.setDamping(0.0f, 0.0f);
    if (mode == Mode::Dynamic) {
        const Rigidbody& rigidbody = *record.rigidbody;
        // The shape's inertia is for a mass of 1, so a unit inertia of (0.1, 0.2, 0.1) and a mass
        // of 70 give (7, 14, 7).
        body.setMassProps(rigidbody.Mass(), record.shape.unitInertia * rigidbody.Mass());
        // The state is forced because the plain setter does not replace DISABLE_DEACTIVATION, and
        // a body that was kinematic before could then never fall asleep.
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0.0f);
        record.appliedMass = rigidbody.Mass();
        // Follows setMassProps because Bullet uses the mass to turn the gravity acceleration into
        // a force.
        ApplyGravitySetting(record, rigidbody.UseGravity());
    } else {
        // Zero mass means infinite mass to Bullet: contacts and joints cannot push the body.
        body.setMassProps(0.0f, btVector3(0.0f, 0.0f, 0.0f));
        if (mode == Mode::Kinematic) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            body.forceActivationState(DISABLE_DEACTIVATION);
        }
    }
    // Written after setMassProps, which changes the static flag itself. A kinematic body ends up
    // with both the kinematic and the static flag.
    body.setCollisionFlags(flags |
                           (mode == Mode::Dynamic ? 0 : btCollisionObject::CF_STATIC_OBJECT));
    body.updateInertiaTensor();
    record.mode = mode;
}

void PhysicsSimulation::ApplyGravitySetting(BodyRecord& record, bool useGravity) {
    btRigidBody& body = *record.body;
    const int flags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    // Setting gravity to zero would not be enough: without this flag, addRigidBody and the world's
    // setGravity would give the body the world's gravity again.
    body.setFlags(useGravity ? flags : flags | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(useGravity ? ToBullet(_gravity) : btVector3(0.0f, 0.0f, 0.0f));
    record.appliedUseGravity = useGravity;
}

// ---- stepping ----

void PhysicsSimulation::Step(float deltaTime) {
    // Written as a negation so that NaN is turned away along with zero and negative times.
    if (!(deltaTime > 0.0f)) {
        return;
    }
    Synchronise();
    for (const auto& record : _bodies) {
        PrepareStep(*record, deltaTime);
    }
    // Runs after PrepareStep, which may have switched bodies between dynamic and kinematic, and so
    // changed which joints belong in the world.
    PlaceJointsInWorld();
    const bool anyDynamic = std::any_of(_bodies.begin(), _bodies.end(), [](const auto& record) {
        return record->inWorld && record->IsDynamic();
    });
    if (!anyDynamic) {
        // Nothing can move but what the scene moves (a whole fight until a fighter falls): the
        // solver would find nothing to do, and the kinematic bodies' moves stay noted.
        return;
    }
    for (const auto& record : _bodies) {
        if (record->inWorld && record->mode == Mode::Kinematic) {
            HandOverKinematicMove(*record);
        }
    }
    // No sub-steps: the frame loop already calls once per fixed step. Bullet takes note of every
    // kinematic body's move itself.
    _world->stepSimulation(deltaTime, 0);
    for (const auto& record : _bodies) {
        // The step has just read the moves handed over, so nothing is owed until FollowObject
        // notes the next one.
        record->kinematicBehind = false;
    }
    for (BodyRecord* record : _writeOrder) {
        FinishStep(*record);
    }
}

void PhysicsSimulation::ResetKinematicNotes(BodyRecord& record, const Transform::Pose& pose) {
    // Making previous and noted equal means that a body just built or switched shows no velocity
    // from the jump to its starting pose.
    record.notedPosition = record.previousPosition = pose.position;
    record.notedRotation = record.previousRotation = pose.rotation;
    record.kinematicBehind = false;
}

// Recreates the last move for Bullet, which works out a kinematic body's velocity from the step
// between its interpolation transform and its world transform. Both are first put at the previous
// pose, then the world transform alone goes to the noted one. A move of 0.1 in a step of 0.02 thus
// reads as a velocity of 5.
void PhysicsSimulation::HandOverKinematicMove(BodyRecord& record) {
    if (!record.kinematicBehind) {
        return;
    }
    btRigidBody& body = *record.body;
    const btTransform before =
        ToBullet(record.previousRotation.Normalized(), record.previousPosition) *
        record.shape.centerOfMass;
    body.setWorldTransform(before);
    body.setInterpolationWorldTransform(before);
    body.setWorldTransform(ToBullet(record.notedRotation.Normalized(), record.notedPosition) *
                           record.shape.centerOfMass);
}

void PhysicsSimulation::CatchUpKinematic(BodyRecord& record) {
    if (!record.kinematicBehind) {
        return;
    }
    HandOverKinematicMove(record);
    // Does for one body what stepSimulation does for kinematic bodies: derives the velocity over
    // the noted step, then moves the interpolation transform up to the world transform. Clearing
    // the flag keeps the same move from being handed over twice.
    record.body->saveKinematicState(record.notedStep);
    record.kinematicBehind = false;
}

// Brings one body in line with its scene object before the step. Mode, mass and gravity use are
// compared with what was last applied, so changing them on a Rigidbody needs no notification.
void PhysicsSimulation::PrepareStep(BodyRecord& record, float deltaTime) {
    const SceneObject* object = record.object.Get();
    if (!record.inWorld || object == nullptr) {
        return;
    }
    Rigidbody* rigidbody = record.rigidbody.Get();
    const Mode wanted = rigidbody == nullptr
                            ? Mode::Static
                            : (rigidbody->IsKinematic() ? Mode::Kinematic : Mode::Dynamic);
    if (wanted != record.mode) {
        // The btRigidBody and its shape survive a mode change, so constraints on it stay valid and
        // no structural rebuild is needed.
        RemoveFromWorld(record);
        Configure(record, wanted);
        // Whatever the animation did since the last step is where the body starts.
        record.body->setCenterOfMassTransform(ObjectPose(*object) * record.shape.centerOfMass);
        RememberPose(record, *object);
        ResetKinematicNotes(record, object->GetTransform().WorldPose());
        _world->addRigidBody(record.body.get());
        record.inWorld = true;
    }
    if (!record.IsDynamic()) {
        FollowObject(record, deltaTime);
        if (rigidbody != nullptr) {
            // Forces do not act on a kinematic body; a velocity set on it waits for it to turn
            // dynamic.
            rigidbody->_forces = {};
        }
        return;
    }
    if (record.appliedMass != rigidbody->Mass()) {
        record.body->setMassProps(rigidbody->Mass(), record.shape.unitInertia * rigidbody->Mass());
        record.body->updateInertiaTensor();
        record.appliedMass = rigidbody->Mass();
    }
    if (record.appliedUseGravity != rigidbody->UseGravity()) {
        ApplyGravitySetting(record, rigidbody->UseGravity());
        record.body->activate(true);
    }
    // The scene moved a dynamic body, so it is placed there without changing its velocity, and
    // woken because it may no longer rest on anything.
    if (const Transform::Pose pose = object->GetTransform().WorldPose(); PoseMoved(record, pose)) {
        record.body->setCenterOfMassTransform(ToBulletPose(pose) * record.shape.centerOfMass);
        RememberPose(record, pose);
        record.body->activate(true);
    }
    ApplyMotion(record, *rigidbody, deltaTime);
}

void PhysicsSimulation::FollowObject(BodyRecord& record, float deltaTime) {
    const Transform& transform = record.object->GetTransform();
    // An unchanged version spares working out the world pose, which is the usual case for static
    // scenery.
    const std::uint64_t version = transform.PoseVersion();
    const bool unchanged = version == record.seenPoseVersion;
    if (record.mode == Mode::Kinematic) {
        // Bullet derives a kinematic body's velocity from its move, so that what it pushes is
        // pushed the right way; the move is noted until Bullet needs it.
        record.previousPosition = record.notedPosition;
        record.previousRotation = record.notedRotation;
        if (!unchanged) {
            const Transform::Pose pose = transform.WorldPose();
            record.notedPosition = pose.position;
            record.notedRotation = pose.rotation;
            record.seenPoseVersion = version;
        }
        record.notedStep = deltaTime;
        record.kinematicBehind = true;
        return;
    }
    if (unchanged) {
        return;
    }
    const Transform::Pose pose = transform.WorldPose();
    record.seenPoseVersion = version;
    if (PoseMoved(record, pose)) {
        // Bodies resting here are woken before the move, as a sleeping body would not notice that
        // its support has gone.
        WakeTouching(*record.body);
        record.body->setCenterOfMassTransform(ToBulletPose(pose) * record.shape.centerOfMass);
        RememberPose(record, pose);
    }
}

// Applies what was asked of the Rigidbody since the last step. Velocities set outright replace the
// current ones first, forces and impulses add to that, then drag and the spin limit act on the
// sum; another order would give other results.
void PhysicsSimulation::ApplyMotion(BodyRecord& record, Rigidbody& rigidbody, float deltaTime) {
    btRigidBody& body = *record.body;
    const Rigidbody::PendingForces& forces = rigidbody._forces;
    const float mass = rigidbody.Mass();
    bool woken = false;
    if (rigidbody._newVelocity) {
        body.setLinearVelocity(ToBullet(*rigidbody._newVelocity));
        woken = true;
    }
    if (rigidbody._newAngularVelocity) {
        body.setAngularVelocity(ToBullet(*rigidbody._newAngularVelocity));
        woken = true;
    }
    // With mass 2 and a step of 0.02, a force of 10 adds 0.1, an acceleration of 5 adds 0.1 and an
    // impulse of 4 adds 2. The mass must not be 0.
    const Vector3 velocityChange = (forces.force / mass + forces.acceleration) * deltaTime +
                                   forces.impulse / mass + forces.velocityChange;
    const btVector3 momentChange = ToBullet(forces.torque * deltaTime + forces.angularImpulse);
    // Torque and angular impulse pass through the inverse inertia in world axes, while angular
    // acceleration and velocity change are added as they are, whatever the inertia.
    const btVector3 angularChange =
        body.getInvInertiaTensorWorld() * momentChange +
        ToBullet(forces.angularAcceleration * deltaTime + forces.angularVelocityChange);
    // A body that was asked for nothing is not woken, so it can stay asleep.
    if (velocityChange != Vector3::Zero() || !angularChange.fuzzyZero()) {
        body.setLinearVelocity(body.getLinearVelocity() + ToBullet(velocityChange));
        body.setAngularVelocity(body.getAngularVelocity() + angularChange);
        woken = true;
    }
    // Requests are used up by one step; left in place, they would act again in the next.
    rigidbody._forces = {};
    rigidbody._newVelocity.reset();
    rigidbody._newAngularVelocity.reset();
    if (woken) {
        body.activate(true);
    }
    // Dividing rather than multiplying by one minus drag times time keeps strong drag from
    // reversing the motion: drag 100 over 0.02 leaves a third of the speed, where the other form
    // would give minus one times it.
    body.setLinearVelocity(body.getLinearVelocity() / (1.0f + rigidbody.Drag() * deltaTime));
    body.setAngularVelocity(body.getAngularVelocity() /
                            (1.0f + rigidbody.AngularDrag() * deltaTime));
    ClampAngularVelocity(body, rigidbody.MaxAngularVelocity());
}

void PhysicsSimulation::FinishStep(BodyRecord& record) {
    SceneObject* object = record.object.Get();
    if (!record.inWorld || !record.IsDynamic() || object == nullptr) {
        return;
    }
    if (const Rigidbody* rigidbody = record.rigidbody.Get()) {
        // Joints and contacts may have spun the body past its limit during the step.
        ClampAngularVelocity(*record.body, rigidbody->MaxAngularVelocity());
    }
    // Undoes the centre of mass offset: for an unrotated body at height 3 whose centre lies 1
    // above the object's origin, the object goes to height 2.
    const btTransform pose = record.body->getWorldTransform() * record.shape.centerOfMass.inverse();
    Transform& transform = object->GetTransform();
    transform.SetRotation(FromBullet(pose.getRotation()).Normalized());
    transform.SetPosition(FromBullet(pose.getOrigin()));
    // Reads the pose back from the transform instead of keeping the computed one, so rounding on
    // the way through parent transforms is not taken for a scene move in the next PrepareStep.
    RememberPose(record, *object);
}

// ---- joints ----

void PhysicsSimulation::DropJoint(JointRecord& record) {
    if (record.constraint) {
        if (record.inWorld) {
            _world->removeConstraint(record.constraint.get());
        }
        record.constraint.reset();
    }
    record.inWorld = false;
    record.own = nullptr;
    record.connected = nullptr;
    record.needsRebuild = true;
}

void PhysicsSimulation::DropJointsOf(const BodyRecord& body) {
    for (const auto& joint : _joints) {
        if (joint->constraint && (joint->own == &body || joint->connected == &body)) {
            DropJoint(*joint);
        }
    }
}

void PhysicsSimulation::BuildJoints() {
    for (const auto& joint : _joints) {
        if (joint->needsRebuild) {
            // JointChanged only sets a flag, so the old constraint may still be in the world at
            // this point.
            DropJoint(*joint);
            BuildJoint(*joint);
        }
    }
}

// Builds the constraint from the poses the bodies have now. Each early return leaves needsRebuild
// set, so the joint waits for the next structural change; a warning is logged just for setups that
// are wrong in themselves.
void PhysicsSimulation::BuildJoint(JointRecord& record) {
    const CharacterJoint* joint = record.joint.Get();
    if (joint == nullptr) {
        return;
    }
    const SceneObject& object = joint->Owner();
    auto report = [&](const std::string& text) {
        if (!record.reported) {
            record.reported = true;
            Log::Warning("CharacterJoint on '" + object.Name() + "' " + text);
        }
    };
    BodyRecord* own = FindRecord(object.Id());
    if (own == nullptr || !own->inWorld || !own->rigidbody) {
        if (!object.GetComponent<Rigidbody>()) {
            report("needs a Rigidbody on the same object");
        }
        return;
    }
    BodyRecord* connected = nullptr;
    // A null id ties the joint to the world. An id whose body cannot be found leaves the joint
    // unbuilt instead, so losing the partner does not pin the body in place.
    if (!joint->connectedBody.Id().IsNull()) {
        const Rigidbody* other = joint->connectedBody.Get();
        if (other == nullptr) {
            return;
        }
        if (other->Id() == own->rigidbody.Id()) {
            report("is connected to its own body");
            return;
        }
        connected = FindRecord(other->Owner().Id());
        if (connected == nullptr || !connected->inWorld ||
            connected->rigidbody.Id() != other->Id()) {
            return;
        }
    }

    const Vector3 scale = object.GetTransform().LossyScale();
    // Bullet's body frames carry no scale, so it goes into the anchor: (0, 0.5, 0) on an object
    // scaled by 2 becomes (0, 1, 0).
    const btTransform inObject(JointBasis(joint->axis, joint->swingAxis),
                               ToBullet(Vector3::Scale(joint->anchor, scale)));
    const btTransform inOwnBody = own->shape.centerOfMass.inverse() * inObject;
    btRigidBody& otherBody =
        connected != nullptr ? *connected->body : btTypedConstraint::getFixedBody();
    // The connected body's frame is the joint as it stands now: the current poses are at rest.
    const btTransform inOtherBody =
        otherBody.getWorldTransform().inverse() * own->body->getWorldTransform() * inOwnBody;

    const float low = std::clamp(joint->lowTwistLimit, -MaxLimitDegrees, MaxLimitDegrees);
    // The upper limit is clamped from the lower one, so the range is never negative: a low of 30
    // with a high of 10 gives 30 to 30, a fixed twist.
    const float high = std::clamp(joint->highTwistLimit, low, MaxLimitDegrees);
    // Bullet's twist limit is symmetric: turning the own frame back by the middle of the range
    // makes the symmetric limit span exactly low to high.
    const float middle = (low + high) * 0.5f * DegToRad;
    // For limits of -20 and 70 degrees the middle is 25 and the half range passed to setLimit is
    // 45, which spans 25 minus 45 to 25 plus 45. The turn is about x because JointBasis puts the
    // twist axis in the first column.
    const btTransform twistMiddle(btQuaternion(btVector3(1.0f, 0.0f, 0.0f), -middle));
    float swing1 = std::clamp(joint->swing1Limit, 0.0f, MaxLimitDegrees) * DegToRad;
    float swing2 = std::clamp(joint->swing2Limit, 0.0f, MaxLimitDegrees) * DegToRad;
    if (swing1 >= SwingLockSpan || swing2 >= SwingLockSpan) {
        // With one swing free and the other at 0, the zero span is raised to 0.05 radians, about
        // 2.9 degrees. When both are below that value they stay as they are and the swing is
        // locked.
        swing1 = std::max(swing1, SwingLockSpan);
        swing2 = std::max(swing2, SwingLockSpan);
    }

    record.constraint = std::make_unique<btConeTwistConstraint>(
        *own->body, otherBody, inOwnBody * twistMiddle, inOtherBody);
    // Bullet's first swing span turns about the frame's third axis, its second about the swing
    // axis.
    record.constraint->setLimit(swing2, swing1, (high - low) * 0.5f * DegToRad);
    // The body pointers are set together with the constraint, so code that finds a constraint may
    // use own without a check; connected stays null for a joint to the world.
    record.own = own;
    record.connected = connected;
    record.needsRebuild = false;
}

// A constraint between two bodies that cannot move has nothing to solve, and Bullet's cone
// divides by their zero inverse inertia; it stays out until one of its bodies is dynamic.
void PhysicsSimulation::PlaceJointsInWorld() {
    for (const auto& joint : _joints) {
        const bool wanted = joint->constraint != nullptr &&
                            (joint->own->IsDynamic() ||
                             (joint->connected != nullptr && joint->connected->IsDynamic()));
        if (wanted && !joint->inWorld) {
            // The second argument turns off collisions between the two linked bodies, whose shapes
            // may overlap at the joint.
            _world->addConstraint(joint->constraint.get(), true);
            joint->inWorld = true;
        } else if (!wanted && joint->inWorld) {
            _world->removeConstraint(joint->constraint.get());
            joint->inWorld = false;
        }
    }
}

}  // namespace Engine
