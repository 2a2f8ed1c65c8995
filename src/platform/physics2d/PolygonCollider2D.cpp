/*
 * Stores the outlines of a 2D shape and tells the simulation when a setter changes them. Enabling
 * joins the simulation through the link, while disabling and destruction share one way out. An
 * edit passes on only the object's id, not the new points.
 */
#include "platform/physics2d/PolygonCollider2D.h"

#include <stdexcept>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/physics2d/box2d/Simulation2D.h"

namespace Engine {

PolygonCollider2D::~PolygonCollider2D() {
    // Does nothing if OnDisable has already left, since the link is then empty.
    Leave();
}

void PolygonCollider2D::SetPathCount(std::size_t count) {
    _paths.resize(count);
    Changed();
}

const std::vector<Vector2>& PolygonCollider2D::GetPath(std::size_t index) const {
    CheckIndex(index, "GetPath");
    return _paths[index];
}

void PolygonCollider2D::SetPath(std::size_t index, std::vector<Vector2> points) {
    CheckIndex(index, "SetPath");
    _paths[index] = std::move(points);
    Changed();
}

std::size_t PolygonCollider2D::TotalPointCount() const {
    std::size_t total = 0;
    for (const std::vector<Vector2>& path : _paths) {
        total += path.size();
    }
    return total;
}

void PolygonCollider2D::CheckIndex(std::size_t index, const char* operation) const {
    if (index >= _paths.size()) {
        throw std::out_of_range("PolygonCollider2D::" + std::string(operation) + " on \"" + Name() +
                                "\": path " + std::to_string(index) +
                                " does not exist; there are " + std::to_string(_paths.size()));
    }
}

void PolygonCollider2D::Changed() {
    // Null before joining and after leaving, so paths can also be edited while disabled.
    if (auto simulation = _link.Get()) {
        simulation->ShapeChanged(_link.Object());
    }
}

void PolygonCollider2D::OnEnable() {
    _link.Join(GetWorld(), Owner().Id())->Join(*this, Owner());
}

void PolygonCollider2D::OnDisable() {
    Leave();
}

void PolygonCollider2D::Leave() {
    // Must be read first: leaving the link clears the id.
    const ObjectId object = _link.Object();
    if (auto simulation = _link.Leave()) {
        simulation->Leave(*this, object);
    }
}

}  // namespace Engine
