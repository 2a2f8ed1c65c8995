/*
 * Gives each test a World of its own and the helpers to fill it and let time pass. A test places
 * objects, attaches shapes and bodies to them as needed, calls Steps, and reads the outcome from
 * the transforms.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace Engine::Testing {

// A world stepped at the default fixed step of 1/60 s, one physics step per frame.
class Physics2DScene : public ::testing::Test {
protected:
    static constexpr float Step = 1.0f / 60.0f;

    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(Step);
        }
    }

    // Takes half extents, so Box(0.5f, 0.5f) is a unit square centred on the object, wound
    // counter-clockwise.
    static std::vector<Vector2> Box(float halfWidth, float halfHeight) {
        return {{-halfWidth, -halfHeight},
                {halfWidth, -halfHeight},
                {halfWidth, halfHeight},
                {-halfWidth, halfHeight}};
    }

    // The position is local: under a parent it is relative to that parent.
    SceneObject& Object(const std::string& name, Vector3 position, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetLocalPosition(position);
        return object;
    }

    static PolygonCollider2D& AddShape(SceneObject& object, std::vector<Vector2> outline) {
        auto& collider = object.AddComponent<PolygonCollider2D>();
        // A new collider has no paths, so path 0 must be made before it can be set.
        collider.SetPathCount(1);
        collider.SetPath(0, std::move(outline));
        return collider;
    }

    static Rigidbody2D& AddBody(SceneObject& object, float gravityScale = 1.0f) {
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetGravityScale(gravityScale);
        return body;
    }

    World world;
};

}  // namespace Engine::Testing
