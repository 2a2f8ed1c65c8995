/*
 * Implements the helpers that work on bounds, button labels, meshes, physics bodies and scene
 * children. Each works only on its arguments and keeps nothing between calls. The larger ones
 * build on the smaller: GetSize gathers renderer boxes for Encapsulation, the mesh volume sums
 * signed tetrahedra, and the explosion with uplift runs the plain one first. Bad arguments throw
 * before anything is changed, while a button without a label is passed over silently.
 */
#include "base/extensions/Extensions.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/TextLabel.h"

namespace BaseModule::Extensions {
namespace {

// The argument's name goes into the message, so that a caller passing several numbers learns which
// one was refused.
void RequireFinite(const char* argument, float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(std::string("AddExplosionForce: ") + argument +
                                    " must be a finite number, not " + std::to_string(value));
    }
}

// The button's own object counts whatever its active flag; below it, only active objects do.
Engine::Handle<Engine::UI::TextLabel> FirstLabel(const Engine::UI::Button& button) {
    const Engine::SceneObject& object = button.Owner();
    if (auto own = object.GetComponent<Engine::UI::TextLabel>()) {
        return own;
    }
    // Each child's whole subtree is searched before the next child, so a label deep under the
    // first child wins over one directly on the second.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (auto found = object.ChildAt(i).GetComponentInChildren<Engine::UI::TextLabel>(false)) {
            return found;
        }
    }
    return {};
}

// A copy of the child list as handles, so that callers can destroy children without disturbing
// their own loop.
std::vector<Engine::Handle<Engine::SceneObject>> Children(const Engine::SceneObject& parent) {
    std::vector<Engine::Handle<Engine::SceneObject>> children;
    children.reserve(parent.ChildCount());
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        children.push_back(parent.ChildAt(i).Self());
    }
    return children;
}

}  // namespace

// Bounds from (1, 2, 3) with size (4, 5, 6) give x 1, y 2, width 4 and height 5; both z values are
// dropped.
Engine::Rect Extensions::ToRect(const Engine::Bounds& bounds) {
    const Engine::Vector3 min = bounds.Min();
    const Engine::Vector3 size = bounds.Size();
    return {min.x, min.y, size.x, size.y};
}

Engine::Bounds Extensions::Encapsulation(std::span<const Engine::Bounds> bounds) {
    if (bounds.empty()) {
        throw std::invalid_argument("Encapsulation: bounds has no elements");
    }
    // Starts from the first box, not a default one, which could stretch the result to take in a
    // place no box covers.
    Engine::Bounds united = bounds.front();
    for (const Engine::Bounds& box : bounds.subspan(1)) {
        united.Encapsulate(box);
    }
    return united;
}

void Extensions::SetText(const Engine::UI::Button& button, std::string textValue) {
    if (auto label = FirstLabel(button)) {
        label->SetText(std::move(textValue));
    }
}

void Extensions::SetTextColor(const Engine::UI::Button& button, Engine::Color color) {
    if (auto label = FirstLabel(button)) {
        label->SetColor(color);
    }
}

Engine::Vector3 Extensions::GetSize(const Engine::SceneObject& object) {
    std::vector<Engine::Bounds> boxes;
    for (const auto& renderer : object.GetComponentsInChildren<Engine::Renderer>(false)) {
        boxes.push_back(renderer->Bounds());
    }
    // Checked here although Encapsulation refuses an empty list too, so that the error can name
    // the object.
    if (boxes.empty()) {
        throw std::invalid_argument("GetSize: scene object '" + object.Name() +
                                    "' has no renderer on it or its active descendants");
    }
    return Encapsulation(boxes).Size();
}

float Extensions::GetVolumeOfMesh(const Engine::Mesh& mesh) {
    const std::vector<Engine::Vector3>& vertices = mesh.Vertices();
    const std::vector<std::int32_t>& triangles = mesh.Triangles();
    // A mesh keeps its triangle list whole and its indexes inside its vertices, so every index
    // read here is valid.
    float sum = 0.0f;
    // Adding 2 to i, instead of subtracting from the unsigned size, keeps an empty list from
    // wrapping round to a huge bound.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        sum += SignedVolumeOfTriangle(vertices[static_cast<std::size_t>(triangles[i])],
                                      vertices[static_cast<std::size_t>(triangles[i + 1])],
                                      vertices[static_cast<std::size_t>(triangles[i + 2])]);
    }
    // The sign only tells which way the triangles wind, so it is dropped after the sum; dropped
    // per triangle, the parts outside the mesh would no longer cancel out.
    return std::fabs(sum);
}

void Extensions::AddExplosionForce(Engine::Rigidbody2D& body, float explosionForce,
                                   Engine::Vector3 explosionPosition, float explosionRadius) {
    // Written as a negated comparison so that a NaN radius is refused as well: every comparison
    // with NaN is false.
    if (!(explosionRadius > 0.0f)) {
        throw std::invalid_argument(
            "AddExplosionForce: explosionRadius must be greater than 0, not " +
            std::to_string(explosionRadius));
    }
    // A NaN or an infinity would reach the physics world and spread to every body it touches.
    RequireFinite("explosionForce", explosionForce);
    RequireFinite("explosionPosition.x", explosionPosition.x);
    RequireFinite("explosionPosition.y", explosionPosition.y);
    RequireFinite("explosionPosition.z", explosionPosition.z);
    const Engine::Vector3 away = body.GetTransform().Position() - explosionPosition;
    // With a radius of 10 and a force of 200, a body 4 away gets 0.6, a push of 120; one 15 away
    // gets -0.5, a pull of 100.
    const float fallOff = 1.0f - away.Magnitude() / explosionRadius;
    const Engine::Vector3 force = away.Normalized() * explosionForce * fallOff;
    body.AddForce({force.x, force.y}, Engine::ForceMode2D::Force);
}

void Extensions::AddExplosionForce(Engine::Rigidbody2D& body, float explosionForce,
                                   Engine::Vector3 explosionPosition, float explosionRadius,
                                   float upliftModifier) {
    // Checked first, so that a refused call applies no force at all.
    RequireFinite("upliftModifier", upliftModifier);
    // Also refuses a radius that is not above 0, so it has to come before the division below.
    AddExplosionForce(body, explosionForce, explosionPosition, explosionRadius);
    // A force of 100, a modifier of 1 and a radius of 4 lift by 75. A modifier of 0 gives the full
    // force, and one above the radius turns a positive force downwards.
    const float uplift = explosionForce * (1.0f - upliftModifier / explosionRadius);
    body.AddForce({0.0f, uplift}, Engine::ForceMode2D::Force);
}

// The handles need no test here, since a child marked for destruction stays present until the
// frame ends.
void Extensions::Clear(Engine::SceneObject& transform) {
    for (const auto& child : Children(transform)) {
        transform.GetWorld().Destroy(*child);
    }
}

void Extensions::ClearImmediate(Engine::SceneObject& transform) {
    // From a list taken first: each destroy takes a child out of the list being walked, and a
    // child's destroy step may take others with it.
    for (const auto& child : Children(transform)) {
        // Skips a child that went away with one destroyed earlier in this loop.
        if (child) {
            transform.GetWorld().DestroyImmediate(*child);
        }
    }
}

float Extensions::SignedVolumeOfTriangle(Engine::Vector3 p1, Engine::Vector3 p2,
                                         Engine::Vector3 p3) {
    // The six products expand the triple product of the corners, which is six times the volume.
    // Corners (1,0,0), (0,1,0) and (0,0,1) leave only v123 = 1, giving 1/6; swapping two corners
    // gives -1/6.
    const float v321 = p3.x * p2.y * p1.z;
    const float v231 = p2.x * p3.y * p1.z;
    const float v312 = p3.x * p1.y * p2.z;
    const float v132 = p1.x * p3.y * p2.z;
    const float v213 = p2.x * p1.y * p3.z;
    const float v123 = p1.x * p2.y * p3.z;
    constexpr float OneSixth = 0.16666667f;
    return (-v321 + v231 + v312 - v132 - v213 + v123) * OneSixth;
}

}  // namespace BaseModule::Extensions
