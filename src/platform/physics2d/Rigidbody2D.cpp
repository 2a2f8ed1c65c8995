/*
 * Keeps a 2D body's settings, velocities and gathered forces, and passes them between callers and
 * the simulation. Setters store the value first and then, if the link still finds a simulation,
 * notify it or write to the live body. Velocity getters prefer the live body and fall back to the
 * stored value. Forces are only summed here, without touching the body.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics2d/box2d/Simulation2D.h"

namespace Engine {
namespace {
constexpr float DegreesPerRadian = 57.29578f;
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    Leave();
}

void Rigidbody2D::SetBodyType(RigidbodyType2D bodyType) {
    _bodyType = bodyType;
    if (auto simulation = _link.Get()) {
        simulation->SettingsChanged(*this, _link.Object());
    }
}

void Rigidbody2D::SetMass(float mass) {
    // Negated so that NaN, which fails every comparison, is refused along with zero, negative and
    // infinite masses.
    if (!(mass > 0.0f && std::isfinite(mass))) {
        Log::Error("Rigidbody2D on \"" + Name() + "\": mass " + std::to_string(mass) +
                   " is not above 0; keeping " + std::to_string(_mass));
        return;
    }
    _mass = mass;
    if (auto simulation = _link.Get()) {
        simulation->SettingsChanged(*this, _link.Object());
    }
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (auto simulation = _link.Get()) {
        simulation->SettingsChanged(*this, _link.Object());
    }
}

Vector2 Rigidbody2D::Velocity() const {
    if (auto simulation = _link.Get()) {
        // Being linked is not enough: the simulation may return no body, and then the stored
        // velocity answers.
        if (const b2Body* body = simulation->BodyOf(*this, _link.Object())) {
            return {body->GetLinearVelocity().x, body->GetLinearVelocity().y};
        }
    }
    return _velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    _velocity = velocity;
    if (auto simulation = _link.Get()) {
        if (b2Body* body = simulation->BodyOf(*this, _link.Object())) {
            body->SetLinearVelocity({velocity.x, velocity.y});
        }
    }
}

float Rigidbody2D::AngularVelocity() const {
    if (auto simulation = _link.Get()) {
        if (const b2Body* body = simulation->BodyOf(*this, _link.Object())) {
            return body->GetAngularVelocity() * DegreesPerRadian;
        }
    }
    return _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (auto simulation = _link.Get()) {
        if (b2Body* body = simulation->BodyOf(*this, _link.Object())) {
            // Box2D turns in radians: 180 degrees per second becomes 180 / 57.29578, about 3.1416.
            body->SetAngularVelocity(degreesPerSecond / DegreesPerRadian);
        }
    }
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    switch (mode) {
        case ForceMode2D::Force:
            // Calls add up: (1, 0) and then (2, 0) leave (3, 0). Impulses have their own sum, so
            // the two modes stay apart.
            _force += force;
            break;
        case ForceMode2D::Impulse:
            _impulse += force;
            break;
    }
}

void Rigidbody2D::OnEnable() {
    _link.Join(GetWorld(), Owner().Id())->Join(*this, Owner());
}

void Rigidbody2D::OnDisable() {
    Leave();
}

void Rigidbody2D::Leave() {
    // Taken before the link forgets it, since the simulation needs the id to find what to drop.
    const ObjectId object = _link.Object();
    if (auto simulation = _link.Leave()) {
        simulation->Leave(*this, object);
    }
}

}  // namespace Engine
