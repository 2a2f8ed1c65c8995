#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tools/ui/PageScrollRect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/UiScene.h"

namespace BaseModule::Tools::UI {
namespace {

using Engine::SceneObject;
using Engine::Vector2;
using Engine::UI::PointerScript;
using Engine::UI::RectTransform;
using Engine::UI::Testing::FrameTime;

constexpr float PageWidth = 600.0f;
// The view's centre, which is its pivot, on the screen.
constexpr Vector2 ViewCentre{540, 960};

// A 600 x 400 pager centred on the screen over three pages side by side, with next and previous
// buttons and a pagination toggle group, run for one frame so that it has taken its pages.
class PageScrollRectTest : public Engine::UI::Testing::UiScene {
protected:
    PageScrollRectTest() {
        SceneObject& view = world.CreateObject("View", canvasObject);
        Centred(view, {0, 0}, ViewCentre, {PageWidth, 400});
        view.AddComponent<Engine::UI::Image>();
        scroll = &view.AddComponent<Engine::UI::ScrollRect>();
        scroll->vertical = false;
        scroll->inertia = false;
        SceneObject& contentObject = world.CreateObject("Content", &view);
        content = &Centred(contentObject, {0.5f, 0.5f}, {0, 0}, {PageWidth, 400});
        scroll->content = content;
        for (int i = 0; i < 3; ++i) {
            AddPage();
        }

        next = &AddImage("Next", {900, 400}, {100, 100}).AddComponent<Engine::UI::Button>();
        prev = &AddImage("Prev", {80, 400}, {100, 100}).AddComponent<Engine::UI::Button>();
        // Below the view, so that the dots do not cover it.
        SceneObject& dots = world.CreateObject("Dots", canvasObject);
        Centred(dots, {0, 0}, {540, 200}, {100, 20});
        group = &dots.AddComponent<Engine::UI::ToggleGroup>();
        SceneObject& dot = world.Template("dot", [](SceneObject& root) {
            RectTransform::Of(root).SetSizeDelta({20, 20});
            root.AddComponent<Engine::UI::Image>();
            root.AddComponent<Engine::UI::Toggle>();
        });

        pager = &view.AddComponent<PageScrollRect>();
        pager->scrollRect = scroll;
        pager->nextPageButton = next;
        pager->prevPageButton = prev;
        pager->paginationContainer = group;
        pager->paginationPrefab = dot.GetComponent<Engine::UI::Toggle>();
        world.Step(FrameTime);
    }

    static RectTransform& Centred(SceneObject& object, Vector2 anchor, Vector2 position,
                                  Vector2 size) {
        RectTransform& rect = RectTransform::Of(object);
        rect.SetAnchors(anchor, anchor);
        rect.SetPivot({0.5f, 0.5f});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    SceneObject& AddPage() {
        const int index = static_cast<int>(content->Owner().ChildCount());
        SceneObject& page = world.CreateObject("Page" + std::to_string(index), &content->Owner());
        Centred(page, {0.5f, 0.5f}, {PageWidth * static_cast<float>(index), 0}, {PageWidth, 400});
        page.AddComponent<Engine::UI::Image>();
        return page;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(FrameTime);
        }
    }

    // Until the glide is over.
    void Settle() {
        for (int i = 0; i < 600 && pager->IsMovingToPage(); ++i) {
            world.Step(FrameTime);
        }
        ASSERT_FALSE(pager->IsMovingToPage());
    }

    // A drag of `dx` pixels in `moveFrames` steps, held still for `holdFrames` before release.
    void Drag(float dx, int moveFrames, int holdFrames) {
        PointerScript script;
        script.Press(ViewCentre);
        for (int i = 1; i <= moveFrames; ++i) {
            script.MoveTo(ViewCentre +
                          Vector2{dx * static_cast<float>(i) / static_cast<float>(moveFrames), 0});
        }
        script.Wait(holdFrames);
        script.Release(ViewCentre + Vector2{dx, 0});
        script.Run(world, FrameTime);
    }

    // A drag of `dx` pixels: pressed, then moved in `moveFrames` steps of `frameTime` each, the
    // first of which begins the drag, and released a frame of `releaseFrameTime` after the last
    // move. The drag lasts the frames after its first: (moveFrames - 1) * frameTime +
    // releaseFrameTime.
    void TimedDrag(float dx, int moveFrames, float frameTime, float releaseFrameTime) {
        PointerScript script;
        script.Press(ViewCentre);
        for (int i = 1; i <= moveFrames; ++i) {
            script.MoveTo(ViewCentre +
                          Vector2{dx * static_cast<float>(i) / static_cast<float>(moveFrames), 0});
        }
        script.Release(ViewCentre + Vector2{dx, 0});
        while (!script.IsDone()) {
            script.FeedFrame(world.GetInput());
            world.Step(script.IsDone() ? releaseFrameTime : frameTime);
        }
    }

    float ContentX() const { return content->AnchoredPosition().x; }
    int OnToggle() const {
        const auto toggles = group->Owner().GetComponentsInChildren<Engine::UI::Toggle>();
        for (std::size_t i = 0; i < toggles.size(); ++i) {
            if (toggles[i]->IsOn()) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool Shown(const Engine::UI::Button* button) const { return button->Owner().ActiveSelf(); }

    Engine::UI::ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    Engine::UI::Button* next = nullptr;
    Engine::UI::Button* prev = nullptr;
    Engine::UI::ToggleGroup* group = nullptr;
    PageScrollRect* pager = nullptr;
};

TEST_F(PageScrollRectTest, StartsOnTheFirstPageWithOneToggleAPageAndOnlyTheNextButton) {
    EXPECT_EQ(pager->PageCount(), 3);
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    EXPECT_EQ(group->Owner().ChildCount(), 3u);
    EXPECT_EQ(OnToggle(), 0);
    EXPECT_FALSE(Shown(prev));
    EXPECT_TRUE(Shown(next));
    EXPECT_FLOAT_EQ(ContentX(), 0);
}

TEST_F(PageScrollRectTest, ButtonsTurnPagesAndHideAtTheEnds) {
    Click(CenterOf(next->Owner()));
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    EXPECT_TRUE(Shown(prev));
    EXPECT_TRUE(Shown(next));
    Settle();
    EXPECT_NEAR(ContentX(), -PageWidth, 1e-3f);

    Click(CenterOf(next->Owner()));
    EXPECT_EQ(pager->CurrentPageIndex(), 2);
    EXPECT_EQ(OnToggle(), 2);
    EXPECT_TRUE(Shown(prev));
    EXPECT_FALSE(Shown(next));

    Click(CenterOf(prev->Owner()));
    Settle();
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    EXPECT_NEAR(ContentX(), -PageWidth, 1e-3f);
}

TEST_F(PageScrollRectTest, EachFrameOfAGlideCoversFiveTimesTheFrameTimeOfTheWayLeft) {
    pager->NextPage();
    Frames(1);
    EXPECT_NEAR(ContentX(), -PageWidth * 5.0f / 60.0f, 1e-3f);
    Frames(1);
    EXPECT_NEAR(ContentX(), -PageWidth * (1.0f - (55.0f / 60.0f) * (55.0f / 60.0f)), 1e-3f);
}

TEST_F(PageScrollRectTest, AFrameOfNoTimeLeavesAGlideWhereItIs) {
    pager->NextPage();
    world.Step(0.0f);
    EXPECT_TRUE(pager->IsMovingToPage());
    EXPECT_FLOAT_EQ(ContentX(), 0);
    Frames(1);
    EXPECT_TRUE(pager->IsMovingToPage());
    EXPECT_NEAR(ContentX(), -PageWidth * 5.0f / 60.0f, 1e-3f);
}

TEST_F(PageScrollRectTest, SnappingPastTheLastPageLandsOnItAtOnce) {
    pager->SnapTo(5, false);
    EXPECT_EQ(pager->CurrentPageIndex(), 2);
    EXPECT_FLOAT_EQ(ContentX(), -2 * PageWidth);
    EXPECT_FALSE(pager->IsMovingToPage());
    const Vector2 pageCentre = CenterOf(*content->Owner().Find("Page2"));
    EXPECT_FLOAT_EQ(pageCentre.x, ViewCentre.x);
    EXPECT_FLOAT_EQ(pageCentre.y, ViewCentre.y);
}

TEST_F(PageScrollRectTest, AQuickSwipeTurnsOnePageHoweverShortAndStaysOnTheLastPage) {
    // 100 pixels to the left, released 0.15 s after the drag began.
    Drag(-100, 9, 0);
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    Settle();
    EXPECT_NEAR(ContentX(), -PageWidth, 1e-3f);

    pager->SnapTo(2, false);
    Drag(-100, 9, 0);
    EXPECT_EQ(pager->CurrentPageIndex(), 2);

    // To the right, a swipe turns back.
    Drag(100, 4, 0);
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
}

TEST_F(PageScrollRectTest, ASlowDragGlidesToWhicheverPageIsThenNearest) {
    // Held 0.5 s: not a swipe. 100 pixels leaves page 0 nearest, so the content glides back.
    Drag(-100, 4, 26);
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    Settle();
    EXPECT_NEAR(ContentX(), 0, 1e-3f);

    // 480 pixels (the content follows 360 of them, from where the drag began) nears page 1.
    Drag(-480, 4, 26);
    EXPECT_EQ(pager->CurrentPageIndex(), 1);
    Settle();
    EXPECT_NEAR(ContentX(), -PageWidth, 1e-3f);
}

// Only the time from the drag's beginning to its end decides a swipe (at most the threshold,
// 0.2 s), not the distance: each of these drags moves 100 pixels to the left, which leaves page 0
// the nearest. Frames of 0.05 s add up to 0.2 s exactly.
struct SwipeTimingCase {
    const char* name;
    int moveFrames;
    float frameTime;
    float releaseFrameTime;
    int page;
};

class PageScrollRectSwipeTest : public PageScrollRectTest,
                                public ::testing::WithParamInterface<SwipeTimingCase> {};

TEST_P(PageScrollRectSwipeTest, ADragTurnsAPageOnlyWhenItLastsAtMostTheThreshold) {
    const SwipeTimingCase& drag = GetParam();
    TimedDrag(-100, drag.moveFrames, drag.frameTime, drag.releaseFrameTime);
    EXPECT_EQ(pager->CurrentPageIndex(), drag.page);
    Settle();
    EXPECT_NEAR(ContentX(), -PageWidth * static_cast<float>(drag.page), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Durations, PageScrollRectSwipeTest,
    ::testing::Values(SwipeTimingCase{"ExactlyTheThreshold", 4, 0.05f, 0.05f, 1},
                      SwipeTimingCase{"AMillisecondOverTheThreshold", 4, 0.05f, 0.051f, 0},
                      SwipeTimingCase{"AQuarterOfASecond", 5, 0.05f, 0.05f, 0},
                      SwipeTimingCase{"AQuarterOfASecondInFramesOfASixtieth", 15, 1.0f / 60.0f,
                                      1.0f / 60.0f, 0}),
    [](const ::testing::TestParamInfo<SwipeTimingCase>& test) { return test.param.name; });

TEST_F(PageScrollRectTest, TogglesAndButtonsFollowTheNearestPageDuringADrag) {
    PointerScript script;
    script.Press(ViewCentre);
    script.MoveTo(ViewCentre + Vector2{-50, 0});
    script.MoveTo(ViewCentre + Vector2{-450, 0});
    script.Run(world, FrameTime);
    EXPECT_EQ(OnToggle(), 1);
    EXPECT_TRUE(Shown(prev));
    PointerScript release;
    release.Release(ViewCentre + Vector2{-450, 0});
    release.Run(world, FrameTime);
}

TEST_F(PageScrollRectTest, OfTwoPagesAsNearTheFirstWins) {
    // The content follows 300 of the 400 pixels: pages 0 and 1 lie 300 each side of the view.
    Drag(-400, 4, 26);
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    Settle();
    EXPECT_NEAR(ContentX(), 0, 1e-3f);
}

TEST_F(PageScrollRectTest, AnAddedPageGetsItsToggleAtTheEndOfTheFrame) {
    SceneObject& loose = world.CreateObject("Page3", canvasObject);
    Centred(loose, {0, 0}, {ViewCentre.x + 3 * PageWidth, ViewCentre.y}, {PageWidth, 400});
    pager->AddChild(loose);
    EXPECT_EQ(loose.ParentObject(), &content->Owner());
    EXPECT_FLOAT_EQ(CenterOf(loose).x, ViewCentre.x + 3 * PageWidth);
    EXPECT_EQ(group->Owner().ChildCount(), 3u);
    Frames(1);
    EXPECT_EQ(pager->PageCount(), 4);
    EXPECT_EQ(group->Owner().ChildCount(), 4u);
    pager->SnapTo(3, false);
    EXPECT_EQ(OnToggle(), 3);
    EXPECT_FLOAT_EQ(CenterOf(loose).x, ViewCentre.x);
}

TEST_F(PageScrollRectTest, AfterClearSnappingDoesNothingAndThePageIsTheFirst) {
    pager->SnapTo(2, false);
    pager->Clear();
    EXPECT_EQ(pager->PageCount(), 0);
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    pager->SnapTo(1, false);
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    EXPECT_FLOAT_EQ(ContentX(), -2 * PageWidth);
    EXPECT_FALSE(Shown(prev));
    EXPECT_FALSE(Shown(next));
    Frames(1);
    EXPECT_EQ(content->Owner().ChildCount(), 0u);
    EXPECT_EQ(group->Owner().ChildCount(), 0u);
}

TEST_F(PageScrollRectTest, AfterClearNoTurnLeavesTheFirstPage) {
    pager->SnapTo(2, false);
    pager->Clear();
    pager->NextPage();
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    pager->PrevPage();
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    // A swipe to the left turns forward, were there a page to turn to.
    Drag(-100, 4, 0);
    EXPECT_EQ(pager->CurrentPageIndex(), 0);
    EXPECT_FALSE(Shown(next));
    EXPECT_FALSE(Shown(prev));
}

TEST_F(PageScrollRectTest, WithOnePageBothButtonsAreHidden) {
    pager->Clear();
    Frames(1);
    pager->AddChild(AddPage());
    Frames(1);
    EXPECT_EQ(pager->PageCount(), 1);
    pager->SnapTo(0, false);
    EXPECT_FALSE(Shown(prev));
    EXPECT_FALSE(Shown(next));
}

}  // namespace
}  // namespace BaseModule::Tools::UI
