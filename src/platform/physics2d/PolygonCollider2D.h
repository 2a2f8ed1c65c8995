#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/physics2d/Physics2DLink.h"

namespace Engine {

// The shape of its scene object's 2D body (see Physics2DWorld): one or more closed outlines, the
// paths, in the object's local x-y plane and scaled with it. A path may wind either way and may
// be concave; it should not cross itself. Without a Rigidbody2D on the same object the shape is
// static. Changes to the paths reach the simulation at once.
class PolygonCollider2D : public ComponentOf<PolygonCollider2D> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("paths", _paths);
    }

    PolygonCollider2D() = default;
    // The paths only; the copy joins on its own.
    ~PolygonCollider2D() override;

    std::size_t PathCount() const { return _paths.size(); }
    // Keeps the first `count` paths and adds empty ones up to it.
    void SetPathCount(std::size_t count);
    // A path outside 0 .. PathCount() - 1 is an error (std::out_of_range).
    const std::vector<Vector2>& GetPath(std::size_t index) const;
    void SetPath(std::size_t index, std::vector<Vector2> points);
    // Corners over all paths.
    std::size_t TotalPointCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Simulation2D;

    void CheckIndex(std::size_t index, const char* operation) const;
    void Changed();
    void Leave();

    std::vector<std::vector<Vector2>> _paths;
    Physics2DLink _link;
};

}  // namespace Engine
