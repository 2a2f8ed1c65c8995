#pragma once

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics2d/Physics2DLink.h"
#include "platform/physics2d/RigidbodyType2D.h"

namespace Engine {

// Makes its scene object a body of the 2D simulation (see Physics2DWorld), shaped by the polygon
// colliders on the same object. It joins when enabled on an active object and leaves when
// disabled, deactivated or destroyed; one per scene object.
class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("bodyType", _bodyType);
        v.Field("mass", _mass);
        v.Field("gravityScale", _gravityScale);
    }

    Rigidbody2D() = default;
    // Settings only: the copy starts at rest and joins on its own.
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return _bodyType; }
    void SetBodyType(RigidbodyType2D bodyType);

    // Kilograms, above 0; 1 unless set. The colliders' shape spreads it, for turning.
    float Mass() const { return _mass; }
    void SetMass(float mass);

    // Multiplies the world's gravity for this body; 1 unless set.
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);

    // Units per second. Read from the simulation while the body is in it.
    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // A force through the centre of mass, gathered until the next fixed step (see ForceMode2D).
    // Only dynamic bodies are moved by it; others drop it then.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Simulation2D;

    void Leave();

    RigidbodyType2D _bodyType = RigidbodyType2D::Dynamic;
    float _mass = 1.0f;
    float _gravityScale = 1.0f;
    // Kept while out of the simulation, and handed to it on joining.
    Vector2 _velocity;
    float _angularVelocity = 0.0f;
    // Gathered since the last step.
    Vector2 _force;
    Vector2 _impulse;
    Physics2DLink _link;
};

}  // namespace Engine
