// Outlines of up to 64 corners, two floats each from the input, cut into pieces and handed to
// the 2D simulation on a falling body: every piece convex and within the corner limit, and
// nothing the simulation aborts on.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "FuzzInput.h"
#include "platform/core/World.h"
#include "platform/physics2d/ConvexPieces.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace {

constexpr std::size_t MaxCorners = 64;

bool ConvexCounterClockwise(const std::vector<Engine::Vector2>& piece) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Engine::Vector2 a = piece[i];
        const Engine::Vector2 b = piece[(i + 1) % piece.size()];
        const Engine::Vector2 c = piece[(i + 2) % piece.size()];
        if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) <= 0.0f) {
            return false;
        }
    }
    return true;
}

// One world for every run: making a world each time would be most of the time spent.
struct Scene {
    Engine::World world;
    Engine::PolygonCollider2D* shape = nullptr;

    Scene() {
        Engine::SceneObject& ground = world.CreateObject("ground");
        auto& floor = ground.AddComponent<Engine::PolygonCollider2D>();
        floor.SetPathCount(1);
        floor.SetPath(0, {{-100, -101}, {100, -101}, {100, -100}, {-100, -100}});
        Engine::SceneObject& thing = world.CreateObject("thing");
        shape = &thing.AddComponent<Engine::PolygonCollider2D>();
        shape->SetPathCount(1);
        thing.AddComponent<Engine::Rigidbody2D>();
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::SilenceLog();
    std::vector<Engine::Vector2> outline;
    for (std::size_t at = 0; at + 8 <= size && outline.size() < MaxCorners; at += 8) {
        Engine::Vector2 corner;
        std::memcpy(&corner.x, data + at, 4);
        std::memcpy(&corner.y, data + at + 4, 4);
        outline.push_back(corner);
    }
    const Engine::ConvexPieces cut = Engine::SplitIntoConvexPieces(outline);
    for (const auto& piece : cut.pieces) {
        if (piece.size() < 3 || piece.size() > Engine::ConvexPieceLimits{}.maxCorners ||
            !ConvexCounterClockwise(piece)) {
            std::abort();
        }
    }
    static Scene scene;
    scene.shape->SetPath(0, outline);
    scene.world.Step(1.0f / 60.0f);
    return 0;
}
