#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "PhysicsScene.h"

// Counts what this program allocates with new while a test asks it to. GCC sees malloc behind our
// new and free behind our delete once both are inlined and takes them for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
bool counting = false;
long allocations = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size > 0 ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace Engine {
namespace {

using namespace PhysicsScene;

TEST(PhysicsAllocationTest, StepsOfASettledSceneAllocateNothing) {
    World world;
    Floor(world);
    const Ragdoll doll = MakeRagdoll(world, {0.0f, 0.0f, 0.0f});
    Rigidbody& platform = Body(world, "platform", {5.0f, 0.0f, 0.0f}, 1.0f);
    platform.SetKinematic(true);
    platform.Owner().AddComponent<BoxCollider>();
    Rigidbody& pushed = Ball(world, "pushed", {-5.0f, 0.5f, 0.0f}, 1.0f);
    StepFrames(world, 2);
    doll.SetKinematic(false);
    doll.torso->AddForce({20.0f, 0.0f, 0.0f}, ForceMode::Impulse);
    StepFrames(world, 120);

    PhysicsWorld& physics = world.Service<PhysicsWorld>();
    counting = true;
    for (int frame = 0; frame < 60; ++frame) {
        platform.GetTransform().SetPosition({5.0f, 0.01f * static_cast<float>(frame), 0.0f});
        pushed.AddForce({0.0f, 0.0f, 1.0f});
        pushed.AddTorque({0.0f, 0.1f, 0.0f}, ForceMode::Impulse);
        physics.FixedStep(Step);
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace Engine
