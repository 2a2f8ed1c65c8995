#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>

#include "base/tools/ui/PageScrollRect.h"
#include "game/scenes/GalleryScene.h"
#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/FrameBuilder.h"
#include "platform/backends/sdl/OffscreenTarget.h"
#include "platform/backends/sdl/WorldDrawing.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/math/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/PointerScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace {

using Engine::Sdl::DrawList;
using Engine::Sdl::ScissorRect;

constexpr float Frame = 1.0f / 60.0f;
constexpr int Width = 720;
constexpr int Height = 1280;

// The gallery on its page of collider meshes, then dragged half a page to the left and held
// there, drawn as a frame's draw list and painted offscreen.
class GalleryPictureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }

    GalleryPictureTest() {
        // Where the copies fall is drawn at random: a sequence that has some in view when painted.
        Engine::Random::Shared().SetSeed(1);
        Engine::Application::Attach(world);
        world.Service<Engine::UI::Screen>().SetSize(Width, Height);
        GalleryScene::Register(world);
        world.LoadScene(GalleryScene::BuildIndex);
        Frames(2);
        pager = world.FindAnyComponent<BaseModule::Tools::UI::PageScrollRect>().Get();
        pager->SnapTo(1, false);
        Frames(3);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(Frame);
        }
    }

    Engine::UI::RectTransform& Page(int index) {
        return *pager->Owner()
                    .Find("Content/Page" + std::to_string(index))
                    ->GetComponent<Engine::UI::RectTransform>();
    }

    // What of the page shows within the pager's view, as the renderers cut to it.
    ScissorRect Shown(int index) {
        const Engine::Rect view =
            pager->Owner().GetComponent<Engine::UI::RectTransform>()->ScreenRect();
        return ScissorRect::Of(Engine::Rect::Intersection(Page(index).ScreenRect(), view), Height);
    }

    DrawList Draw() {
        DrawList list;
        builder.Build(world, Width, Height, list);
        return list;
    }
    // The world alone, as the frame draws it under the user interface.
    DrawList DrawWorld() {
        DrawList list;
        list.height = Height;
        worldDrawing.Append(world, *Engine::Camera::Main(world), {Width, Height}, list);
        return list;
    }

    // The rightmost corner of the triangles drawn with `clip`.
    static float RightmostWithin(const DrawList& list, const ScissorRect& clip) {
        float right = -1e9f;
        for (const Engine::Sdl::TriangleBatch& batch : list.batches) {
            if (batch.clip != clip) {
                continue;
            }
            for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
                right = std::max(
                    right, list.vertices[static_cast<std::size_t>(list.indices[i])].position.x);
            }
        }
        return right;
    }

    Engine::World world;
    Engine::Sdl::FrameBuilder builder;
    Engine::Sdl::WorldDrawing worldDrawing;
    BaseModule::Tools::UI::PageScrollRect* pager = nullptr;
};

TEST_F(GalleryPictureTest, DraggedHalfAPageTheMeshesSlideWithTheirPageAndAreCutToIt) {
    const ScissorRect before = Shown(1);
    EXPECT_EQ(before, (ScissorRect{0, 120, Width, 1000}));
    const float meshesRight = RightmostWithin(DrawWorld(), before);
    ASSERT_GT(meshesRight, Width / 2.0f);

    // Half a page to the left, held there for half a second. The content follows the pointer
    // from where the drag begins, its first move.
    Engine::UI::PointerScript drag;
    const Engine::Vector2 from{Width / 2.0f, Height / 2.0f};
    constexpr float Step = Width / 20.0f;
    drag.Press(from);
    for (int step = 1; step <= 11; ++step) {
        drag.MoveTo(from - Engine::Vector2{Step * static_cast<float>(step), 0});
    }
    drag.Wait(30);
    while (!drag.IsDone()) {
        drag.FeedFrame(world.GetInput());
        world.Step(Frame);
    }

    const ScissorRect pageOne = Shown(1);
    const ScissorRect pageTwo = Shown(2);
    const int moved = before.x + before.width - (pageOne.x + pageOne.width);
    EXPECT_EQ(moved, Width / 2);
    const DrawList list = DrawWorld();
    // The meshes are drawn as far to the left as their page went.
    EXPECT_NEAR(RightmostWithin(list, pageOne), meshesRight - static_cast<float>(moved), 1.0f);
    // The pool's page slid in, bringing its ramps and copies, cut to its own part of the view.
    EXPECT_GT(RightmostWithin(list, pageTwo), static_cast<float>(pageTwo.x));

    // Every run of the world is cut to one of the pages' parts of the view, and no triangle lies
    // wholly outside its cut.
    std::set<std::pair<int, int>> cuts;
    for (const Engine::Sdl::TriangleBatch& batch : list.batches) {
        ASSERT_TRUE(batch.clip);
        ASSERT_TRUE(*batch.clip == pageOne || *batch.clip == pageTwo);
        cuts.insert({batch.clip->x, batch.clip->width});
        for (std::uint32_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; i += 3) {
            Engine::Vector2 min{1e9f, 1e9f};
            Engine::Vector2 max{-1e9f, -1e9f};
            for (std::uint32_t k = 0; k < 3; ++k) {
                const Engine::Vector2 p =
                    list.vertices[static_cast<std::size_t>(list.indices[i + k])].position;
                min = {std::min(min.x, p.x), std::min(min.y, p.y)};
                max = {std::max(max.x, p.x), std::max(max.y, p.y)};
            }
            const ScissorRect& cut = *batch.clip;
            EXPECT_TRUE(max.x >= static_cast<float>(cut.x) &&
                        min.x <= static_cast<float>(cut.x + cut.width) &&
                        max.y >= static_cast<float>(cut.y) &&
                        min.y <= static_cast<float>(cut.y + cut.height));
        }
    }
    EXPECT_EQ(cuts.size(), 2u);

    // Painted, the falling copies show on the pool's page only: none over the header above the
    // view (the copies start there, above the page), none over the meshes' page.
    Engine::Sdl::OffscreenTarget target(Width, Height,
                                        Engine::Sdl::OffscreenTarget::Drawing::Painter);
    target.Paint(Draw());
    const Engine::Sdl::RgbaImage picture = target.ReadPixels();
    auto isCopy = [](Engine::Color32 c) {
        return c.r > 200 && c.g > 90 && c.g < 140 && c.b > 60 && c.b < 110;
    };
    int shownOnItsPage = 0;
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            if (!isCopy(picture.At(x, y))) {
                continue;
            }
            const bool onPageTwo = x >= pageTwo.x && x < pageTwo.x + pageTwo.width &&
                                   y >= pageTwo.y && y < pageTwo.y + pageTwo.height;
            ASSERT_TRUE(onPageTwo) << "a copy's pixel at " << x << ", " << y;
            ++shownOnItsPage;
        }
    }
    EXPECT_GT(shownOnItsPage, 0);
}

}  // namespace
