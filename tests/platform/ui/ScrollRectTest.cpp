/*
 * Drags and positions a scrolling view and checks where its content ends up, frame by frame. The
 * content's anchored position is the measure throughout: 0 shows its left end, and it goes
 * negative as the view moves right.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/ScrollRect.h"

namespace Engine::UI {
namespace {

using Testing::FrameTime;

// A 1000 x 1000 view at the screen's corner over content three views wide, scrolling sideways.
class ScrollRectTest : public Testing::UiScene {
protected:
    // Anchors and pivot all sit at the bottom-left corner, so the anchored position is simply the
    // content's offset from the view's corner.
    ScrollRectTest() {
        SceneObject& view = AddImage("view", {0, 0}, {1000, 1000});
        SceneObject& pages = world.CreateObject("content", &view);
        content = &RectTransform::Of(pages);
        content->SetAnchors({0, 0}, {0, 0});
        content->SetPivot({0, 0});
        content->SetSizeDelta({3000, 1000});
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->vertical = false;
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentAlongItsAxisAndInertiaCarriesItOn) {
    for (const bool inertia : {false, true}) {
        SCOPED_TRACE(inertia ? "with inertia" : "without inertia");
        scroll->inertia = inertia;
        // Both turns share one view, so the second must not start where the first drag left off.
        content->SetAnchoredPosition({0, 0});

        PointerScript script;
        // 50 pixels a frame; the drag begins at the first step, past the threshold.
        script.Drag({500, 500}, {300, 520}, 4);
        script.Run(world, FrameTime);

        const Vector2 released = content->AnchoredPosition();
        EXPECT_FLOAT_EQ(released.y, 0);
        if (!inertia) {
            // Four steps of 50, but the one that begins the drag does not move the content: 3 * 50
            // = 150.
            EXPECT_FLOAT_EQ(released.x, -150);
            EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
            continue;
        }
        // Already further than without inertia, as the content keeps moving from the moment it is
        // released.
        EXPECT_LT(released.x, -150);
        EXPECT_LT(scroll->Velocity().x, 0);
        for (int frame = 0; frame < 600; ++frame) {
            world.Step(FrameTime);
        }
        EXPECT_EQ(scroll->Velocity(), Vector2::Zero());
        const float rested = content->AnchoredPosition().x;
        // One more frame proves that the content is really at rest and not just very slow.
        world.Step(FrameTime);
        EXPECT_FLOAT_EQ(content->AnchoredPosition().x, rested);
        EXPECT_LT(rested, released.x);
    }
}

TEST_F(ScrollRectTest, NormalizedPositionSpansTheHiddenPartOfTheContent) {
    // Starts outside the 0 to 1 range, so a report that never came could not pass for a real one.
    Vector2 reported{-1, -1};
    scroll->onValueChanged.Subscribe([&](Vector2 position) { reported = position; });
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0);

    scroll->SetNormalizedPosition({0.5f, 1.0f});

    // The hidden part is 3000 - 1000 = 2000 wide, and half of it is 1000.
    EXPECT_FLOAT_EQ(content->AnchoredPosition().x, -1000);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 0);  // not a scrolling axis, and no room
    EXPECT_FLOAT_EQ(scroll->NormalizedPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(reported.x, 0.5f);
}

}  // namespace
}  // namespace Engine::UI
