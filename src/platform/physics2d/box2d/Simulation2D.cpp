/*
 * Runs scene objects through a Box2D world by giving each object with a rigid body or polygon
 * colliders one shared b2Body. Joining, leaving and changing components update that body at once:
 * ApplySettings sets its type and gravity scale, RebuildShape its fixtures, and both end in
 * ApplyMass. Step first carries poses changed by code into Box2D, then hands over the gathered
 * forces, advances the world and writes the moved bodies back to their transforms. The poses
 * stored at each sync let both directions tell whether their side has moved. Angles are degrees
 * outside and radians in Box2D.
 */
#include "platform/physics2d/box2d/Simulation2D.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/ConvexPieces.h"
#include "platform/physics2d/PlaneMass.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Engine {
namespace {

constexpr float DegreesPerRadian = 57.29578f;
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// The grip of a collider's surface against another.
constexpr float Friction = 0.4f;
// Box2D's floats lose about 1e-7 of the shift of the inertia to the body's origin; an inertia
// about the centre a hundred times that is still clear of the rounding.
constexpr double TurningMarginOfShift = 1e-5;

// Box2D wants radians where the engine gives degrees: a turn of 90 degrees about z becomes 90 /
// 57.29578, about 1.5708.
float AngleAboutZ(Quaternion rotation) {
    return rotation.EulerAngles().z / DegreesPerRadian;
}

b2BodyType ToBox2D(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            break;
    }
    return b2_staticBody;
}

// Counts the ancestors: a root object has depth 0, its child 1, its grandchild 2. Step sorts by
// this.
int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* at = object.ParentObject(); at != nullptr; at = at->ParentObject()) {
        ++depth;
    }
    return depth;
}

}  // namespace

Simulation2D::Simulation2D() : _world(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {}

Simulation2D::~Simulation2D() = default;

Vector2 Simulation2D::Gravity() const {
    const b2Vec2 gravity = _world->GetGravity();
    return {gravity.x, gravity.y};
}

void Simulation2D::SetGravity(Vector2 gravity) {
    _world->SetGravity({gravity.x, gravity.y});
}

Simulation2D::Body* Simulation2D::Find(ObjectId object) const {
    for (const auto& body : _bodies) {
        if (body->object == object) {
            return body.get();
        }
    }
    return nullptr;
}

// A new body starts static, which is what an object with colliders alone keeps; ApplySettings
// changes the type when a Rigidbody2D joins. Both poses are recorded here, so the first step does
// not take the starting pose for a move.
Simulation2D::Body& Simulation2D::FindOrCreate(SceneObject& object) {
    if (Body* found = Find(object.Id())) {
        return *found;
    }
    auto made = std::make_unique<Body>();
    made->object = object.Id();
    made->owner = object.Self();
    const Transform& transform = object.GetTransform();
    made->syncedPosition = transform.Position();
    made->syncedRotation = transform.Rotation();
    b2BodyDef definition;
    definition.type = b2_staticBody;
    definition.position = {made->syncedPosition.x, made->syncedPosition.y};
    definition.angle = AngleAboutZ(made->syncedRotation);
    made->body = _world->CreateBody(&definition);
    made->bodyPositionAtSync = made->body->GetPosition();
    made->bodyAngleAtSync = made->body->GetAngle();
    // The list holds pointers, so a Body keeps its address while the list grows and the returned
    // reference outlasts later joins.
    _bodies.push_back(std::move(made));
    return *_bodies.back();
}

// A body stays while a Rigidbody2D or a collider still uses it. Otherwise the b2Body is destroyed
// first, while the record still points to it, and then the record itself; the caller's reference
// is dead after that.
void Simulation2D::RemoveIfUnused(Body& body) {
    if (body.rigidbody.Id() != ObjectId{} || !body.colliders.empty()) {
        return;
    }
    _world->DestroyBody(body.body);
    std::erase_if(_bodies, [&](const auto& owned) { return owned.get() == &body; });
}

void Simulation2D::Join(Rigidbody2D& rigidbody, SceneObject& object) {
    Body& body = FindOrCreate(object);
    // One object moves as one body, so a second Rigidbody2D is turned away before it can change
    // the settings or the velocity of the first.
    if (body.rigidbody && body.rigidbody.Id() != rigidbody.Id()) {
        Log::Error("Rigidbody2D on \"" + object.Name() +
                   "\": the object already has a Rigidbody2D; this one is left out");
        rigidbody._link.Leave();
        return;
    }
    body.rigidbody = Handle<Rigidbody2D>(rigidbody);
    // The type has to be set before the velocities: Box2D ignores a velocity given to a static
    // body, and a new body is still static at this point.
    ApplySettings(body);
    body.body->SetLinearVelocity({rigidbody._velocity.x, rigidbody._velocity.y});
    body.body->SetAngularVelocity(rigidbody._angularVelocity / DegreesPerRadian);
}

void Simulation2D::Leave(Rigidbody2D& rigidbody, ObjectId object) {
    Body* body = Find(object);
    if (body == nullptr || body->rigidbody.Id() != rigidbody.Id()) {
        return;
    }
    // The velocities are saved before ApplySettings makes the body static, which zeroes them. A
    // later Join starts from these saved values.
    const b2Vec2 velocity = body->body->GetLinearVelocity();
    rigidbody._velocity = {velocity.x, velocity.y};
    rigidbody._angularVelocity = body->body->GetAngularVelocity() * DegreesPerRadian;
    body->rigidbody.Reset();
    if (body->colliders.empty()) {
        RemoveIfUnused(*body);
        return;
    }
    // The handle is empty by now, so this turns the body static and the remaining colliders stay
    // in the world as fixed obstacles.
    ApplySettings(*body);
}

void Simulation2D::Join(PolygonCollider2D& collider, SceneObject& object) {
    Body& body = FindOrCreate(object);
    body.colliders.emplace_back(&collider);
    RebuildShape(body);
}

void Simulation2D::Leave(const PolygonCollider2D& collider, ObjectId object) {
    Body* body = Find(object);
    if (body == nullptr) {
        return;
    }
    std::erase_if(body->colliders, [&](const Handle<PolygonCollider2D>& member) {
        return member.Id() == collider.Id();
    });
    if (body->colliders.empty() && body->rigidbody.Id() == ObjectId{}) {
        RemoveIfUnused(*body);
        return;
    }
    // Reached with an empty list too, when a Rigidbody2D still holds the body: it then loses its
    // last fixtures but goes on moving as a point mass.
    RebuildShape(*body);
}

void Simulation2D::SettingsChanged(const Rigidbody2D& rigidbody, ObjectId object) {
    if (Body* body = Find(object); body != nullptr && body->rigidbody.Id() == rigidbody.Id()) {
        ApplySettings(*body);
    }
}

void Simulation2D::ShapeChanged(ObjectId object) {
    if (Body* body = Find(object)) {
        RebuildShape(*body);
    }
}

b2Body* Simulation2D::BodyOf(const Rigidbody2D& rigidbody, ObjectId object) const {
    const Body* body = Find(object);
    // The id is compared because a Rigidbody2D that was turned away shares the object with the one
    // that owns the body.
    return body != nullptr && body->rigidbody.Id() == rigidbody.Id() ? body->body : nullptr;
}

// SetType comes before ApplyMass, which looks at the type and whose result SetType would overwrite
// by resetting the mass. The body is woken at the end because a sleeping one would not respond to
// a new gravity scale.
void Simulation2D::ApplySettings(Body& body) {
    const Rigidbody2D* rigidbody = body.rigidbody.Get();
    body.body->SetType(rigidbody != nullptr ? ToBox2D(rigidbody->_bodyType) : b2_staticBody);
    body.body->SetGravityScale(rigidbody != nullptr ? rigidbody->_gravityScale : 1.0f);
    ApplyMass(body);
    body.body->SetAwake(true);
}

void Simulation2D::ApplyMass(Body& body) {
    const Rigidbody2D* rigidbody = body.rigidbody.Get();
    if (rigidbody == nullptr || body.body->GetType() != b2_dynamicBody) {
        return;
    }
    // The shapes give the spread of the mass, the rigid body the total. Box2D would work it out
    // in floats from the fixtures' densities and abort on a turning inertia that rounds to nothing
    // (a small shape far from its object's origin), so the fixtures weigh nothing and the mass
    // is worked out here.
    const PlaneMass shape = MassOf(body.pieces);
    // Without any area the whole mass sits at the object's origin, and an inertia of zero keeps
    // the body from turning.
    b2MassData mass{};
    mass.mass = rigidbody->_mass;
    mass.center = {0.0f, 0.0f};
    mass.I = 0.0f;
    if (shape.mass > 0.0) {
        // The inertia of the shape is scaled to the mass wanted. With a shape mass of 4, an
        // inertia of 8, a centre at (3, 0) and a rigid body mass of 2, the inertia is 8 * 2 / 4 =
        // 4 and the shift 2 * 9 = 18. Box2D is given 22 and takes 18 off again, which leaves 4.
        const double inertia = shape.inertia * rigidbody->_mass / shape.mass;
        const double shift =
            rigidbody->_mass * (shape.centerX * shape.centerX + shape.centerY * shape.centerY);
        mass.center = {static_cast<float>(shape.centerX), static_cast<float>(shape.centerY)};
        // Box2D takes the inertia about the body's origin and takes the shift off again in floats.
        // Where that would leave nothing reliable, the body does not turn at all.
        if (std::isfinite(inertia + shift) && inertia > TurningMarginOfShift * shift) {
            mass.I = static_cast<float>(inertia + shift);
        }
    }
    body.body->SetMassData(&mass);
}

// Cuts all colliders of the object anew, since fixtures are not tracked by collider. The scale is
// worked into the corners: at scale (2, 0.5) the point (1, 3) becomes (2, 1.5).
void Simulation2D::RebuildShape(Body& body) {
    for (b2Fixture* fixture = body.body->GetFixtureList(); fixture != nullptr;) {
        // The next fixture is fetched first because DestroyFixture frees the current one.
        b2Fixture* next = fixture->GetNext();
        body.body->DestroyFixture(fixture);
        fixture = next;
    }
    body.pieces.clear();
    const SceneObject* owner = body.owner.Get();
    if (owner == nullptr) {
        return;
    }
    const Vector3 scale = owner->GetTransform().LossyScale();
    ConvexPieceLimits limits;
    // Both limits are Box2D's own: b2PolygonShape::Set accepts no more corners than this and
    // itself merges corners that nearly coincide.
    limits.maxCorners = b2_maxPolygonVertices;
    limits.weldDistance = b2_linearSlop;
    for (const Handle<PolygonCollider2D>& handle : body.colliders) {
        const PolygonCollider2D* collider = handle.Get();
        if (collider == nullptr) {
            continue;
        }
        for (std::size_t index = 0; index < collider->_paths.size(); ++index) {
            const std::vector<Vector2>& path = collider->_paths[index];
            if (path.empty()) {
                continue;
            }
            std::vector<Vector2> scaled;
            scaled.reserve(path.size());
            for (Vector2 point : path) {
                scaled.push_back({point.x * scale.x, point.y * scale.y});
            }
            const ConvexPieces cut = SplitIntoConvexPieces(scaled, limits);
            const std::string where =
                "PolygonCollider2D on \"" + owner->Name() + "\": path " + std::to_string(index);
            if (cut.pieces.empty()) {
                Log::Error(where + " is refused: it encloses no area thick enough to collide");
            } else if (!cut.complete) {
                Log::Warning(where + " crosses itself; only part of it collides");
            }
            body.pieces.insert(body.pieces.end(), cut.pieces.begin(), cut.pieces.end());
            for (const std::vector<Vector2>& piece : cut.pieces) {
                std::vector<b2Vec2> corners;
                for (Vector2 corner : piece) {
                    corners.emplace_back(corner.x, corner.y);
                }
                // CreateFixture copies the shape, so a local one is enough.
                b2PolygonShape shape;
                shape.Set(corners.data(), static_cast<int32>(corners.size()));
                b2FixtureDef fixture;
                fixture.shape = &shape;
                // See ApplyMass: the mass comes from the pieces, not from Box2D.
                fixture.density = 0.0f;
                fixture.friction = Friction;
                body.body->CreateFixture(&fixture);
            }
        }
    }
    // This has to come last: it needs the finished pieces, and destroying fixtures made Box2D
    // reset the mass from what was left.
    ApplyMass(body);
}

// The owner must be alive, which Step checks beforehand. An object whose pose is exactly the
// synced one is left alone, so a resting body can stay asleep; any other pose is imposed on the
// body, which keeps its velocity.
void Simulation2D::FollowMovedObject(Body& body) {
    const Transform& transform = body.owner->GetTransform();
    const Vector3 position = transform.Position();
    const Quaternion rotation = transform.Rotation();
    if (position == body.syncedPosition && rotation == body.syncedRotation) {
        return;
    }
    body.body->SetTransform({position.x, position.y}, AngleAboutZ(rotation));
    body.body->SetAwake(true);
    body.syncedPosition = position;
    body.syncedRotation = rotation;
    body.bodyPositionAtSync = body.body->GetPosition();
    body.bodyAngleAtSync = body.body->GetAngle();
}

void Simulation2D::WriteBack(Body& body) {
    const b2Vec2 position = body.body->GetPosition();
    const float angle = body.body->GetAngle();
    // The body is compared with its own pose at the last sync, not with the transform, so that
    // rounding between angles and quaternions is not mistaken for movement.
    if (position == body.bodyPositionAtSync && angle == body.bodyAngleAtSync) {
        return;
    }
    Transform& transform = body.owner->GetTransform();
    transform.SetPosition({position.x, position.y, transform.Position().z});
    if (angle != body.bodyAngleAtSync) {
        // Only the turn about z is the simulation's; a tilt about x or y stays.
        const Vector3 euler = transform.Rotation().EulerAngles();
        transform.SetRotation(Quaternion::Euler(euler.x, euler.y, angle * DegreesPerRadian));
    }
    // Read back from the transform instead of reusing the values just set, so that any rounding on
    // the way does not look like a move by code at the next step.
    body.syncedPosition = transform.Position();
    body.syncedRotation = transform.Rotation();
    body.bodyPositionAtSync = position;
    body.bodyAngleAtSync = angle;
}

void Simulation2D::Step(float deltaTime) {
    std::vector<Body*> bodies;
    for (const auto& body : _bodies) {
        if (body->owner) {
            bodies.push_back(body.get());
        }
    }
    for (Body* body : bodies) {
        FollowMovedObject(*body);
        if (Rigidbody2D* rigidbody = body->rigidbody.Get()) {
            // Only what was given is applied: applying nothing would still wake the body.
            if (body->body->GetType() == b2_dynamicBody) {
                // A force acts over the step and an impulse at once: on a mass of 2, a force of 10
                // over 0.02 seconds adds 0.1 to the speed, an impulse of 10 adds 5.
                if (rigidbody->_force != Vector2{}) {
                    body->body->ApplyForceToCenter({rigidbody->_force.x, rigidbody->_force.y},
                                                   true);
                }
                if (rigidbody->_impulse != Vector2{}) {
                    body->body->ApplyLinearImpulseToCenter(
                        {rigidbody->_impulse.x, rigidbody->_impulse.y}, true);
                }
            }
            // Cleared for every body type, so what was given to a kinematic or static body does
            // not build up until it becomes dynamic.
            rigidbody->_force = {};
            rigidbody->_impulse = {};
        }
    }
    _world->Step(deltaTime, VelocityIterations, PositionIterations);
    // Parents are written before their children, because moving a parent afterwards would carry
    // along a child that already has its final pose. The stable sort keeps the joining order among
    // equals.
    std::stable_sort(bodies.begin(), bodies.end(), [](const Body* a, const Body* b) {
        return Depth(*a->owner) < Depth(*b->owner);
    });
    for (Body* body : bodies) {
        if (body->body->GetType() != b2_staticBody) {
            WriteBack(*body);
        }
    }
}

}  // namespace Engine
