/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rectangle and a
 * Transform position, and how a direct change to the Transform finds its way back. The first tests
 * build a parent and child in a bare world, where numbers are in layout units. The last ones use
 * the fixture's canvas, where a scaler can make a layout unit differ from a screen pixel.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/CanvasScaler.h"

namespace Engine::UI {
namespace {

using Testing::UiScene;

void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.width, expected.width);
    EXPECT_FLOAT_EQ(actual.height, expected.height);
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Reads the scene Transform and not the RectTransform, to check what the layout wrote there.
Vector2 LocalXY(const SceneObject& object) {
    const Vector3 local = object.GetTransform().LocalPosition();
    return {local.x, local.y};
}

// The two anchors, pivot, anchored position and size delta are what a case sets; the last two
// fields are what should come out.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 anchoredPosition;
    Vector2 sizeDelta;
    // Measured from the element's own pivot, so a pivot at the bottom-left corner puts x and y at
    // 0.
    Rect rect;
    // The pivot's place as seen from the parent's pivot.
    Vector2 localPosition;
};

// Inside a 400 x 200 parent whose pivot is its centre, so its rectangle runs from (-200, -100).
TEST(RectTransformTest, AnchorsAndPivotPlaceTheRectangle) {
    // The size is the span between the anchors plus the size delta: "stretched with margins" gets
    // 400 - 20 = 380 by 200 - 20 = 180. The position is the anchor point plus the anchored
    // position: "top strip" hangs 10 below the parent's top edge at y = 100, which gives 90.
    const LayoutCase cases[] = {
        {"centred point",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {-50, -25, 100, 50},
         {10, 20}},
        {"bottom-left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {5, 5},
         {100, 50},
         {0, 0, 100, 50},
         {-195, -95}},
        {"top-right corner",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {50, 50},
         {-50, -50, 50, 50},
         {190, 90}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {-190, -90, 380, 180},
         {0, 0}},
        {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 30}, {-200, -30, 400, 30}, {0, 90}},
        {"stretched, pivot at left",
         {0, 0},
         {1, 1},
         {0, 0.5f},
         {0, 0},
         {0, 0},
         {0, -100, 400, 200},
         {-200, 0}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        SceneObject& parent = world.CreateObject("parent");
        RectTransform::Of(parent).SetSizeDelta({400, 200});
        SceneObject& child = world.CreateObject("child", &parent);
        RectTransform& rect = RectTransform::Of(child);
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetAnchoredPosition(c.anchoredPosition);
        rect.SetSizeDelta(c.sizeDelta);

        ExpectRect(rect.Rect(), c.rect);
        ExpectNear(LocalXY(child), c.localPosition);
        // Reading the value back must give what was set, although the Transform now holds a
        // different number.
        ExpectNear(rect.AnchoredPosition(), c.anchoredPosition);
    }
}

TEST(RectTransformTest, ResizingTheParentRelaysStretchedAndPinnedChildren) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    RectTransform& parentRect = RectTransform::Of(parent);
    parentRect.SetSizeDelta({400, 200});
    SceneObject& stretched = world.CreateObject("stretched", &parent);
    RectTransform& stretchedRect = RectTransform::Of(stretched);
    stretchedRect.SetAnchors({0, 0}, {1, 1});
    stretchedRect.SetSizeDelta({0, 0});
    SceneObject& pinned = world.CreateObject("pinned", &stretched);
    RectTransform& pinnedRect = RectTransform::Of(pinned);
    pinnedRect.SetAnchors({1, 1}, {1, 1});
    pinnedRect.SetPivot({1, 1});
    pinnedRect.SetSizeDelta({50, 50});

    // The parent alone is written to; the child and grandchild must follow from this one call.
    parentRect.SetSizeDelta({800, 300});

    // Stretched over the parent with no margins, so it takes the new size exactly.
    ExpectRect(stretchedRect.Rect(), {-400, -150, 800, 300});
    // The grandchild's Transform follows without being touched, so world-space readers see it.
    ExpectNear(LocalXY(pinned), {400, 150});
    // The parent and the stretched child both sit at the origin, so the world position equals the
    // local one.
    EXPECT_NEAR(pinned.GetTransform().Position().x, 400, 1e-3f);
}

TEST(RectTransformTest, ATransformMovedDirectlyBecomesTheAnchoredPosition) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    RectTransform::Of(parent).SetSizeDelta({400, 200});
    SceneObject& child = world.CreateObject("child", &parent);
    RectTransform& rect = RectTransform::Of(child);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({10, 10});

    child.GetTransform().SetLocalPosition({-150, -50, 3});

    // The anchor is the parent's bottom-left corner at (-200, -100), and the move to (-150, -50)
    // lands 50 away from it on each axis.
    ExpectNear(rect.AnchoredPosition(), {50, 50});
    rect.SetSizeDelta({20, 20});  // a layout write keeps the moved place, and the depth
    ExpectNear(LocalXY(child), {-150, -50});
    EXPECT_FLOAT_EQ(child.GetTransform().LocalPosition().z, 3);
}

TEST(RectTransformTest, SizeWithCurrentAnchorsKeepsTheAnchors) {
    World world;
    SceneObject& parent = world.CreateObject("parent");
    RectTransform::Of(parent).SetSizeDelta({400, 200});
    SceneObject& child = world.CreateObject("child", &parent);
    RectTransform& rect = RectTransform::Of(child);
    rect.SetAnchors({0, 0.5f}, {1, 0.5f});

    // The anchors span the parent's full 400 across, so a width of 200 needs a size delta of -200.
    // Vertically they meet at one height, so there the size delta is simply the 40 asked for.
    rect.SetSizeWithCurrentAnchors(Axis::Horizontal, 200);
    rect.SetSizeWithCurrentAnchors(Axis::Vertical, 40);

    EXPECT_EQ(rect.AnchorMin(), (Vector2{0, 0.5f}));
    EXPECT_EQ(rect.AnchorMax(), (Vector2{1, 0.5f}));
    EXPECT_FLOAT_EQ(rect.Rect().width, 200);
    EXPECT_FLOAT_EQ(rect.Rect().height, 40);
}

// A separate suite name is needed: GoogleTest does not let one suite mix TEST with TEST_F, and the
// tests above use plain TEST.
class ScaledCanvasTest : public UiScene {};

TEST_F(ScaledCanvasTest, ScreenCentreAndHitTestAreInScreenPixels) {
    CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>();
    // Both axes give the same ratio, 1080 / 720 and 1920 / 1280, so the scale does not depend on
    // which one the scaler follows.
    scaler.SetReferenceResolution({720, 1280});  // 1080 x 1920 screen: scale 1.5
    SceneObject& element = world.CreateObject("element", canvasObject);
    RectTransform& rect = RectTransform::Of(element);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetAnchoredPosition({10, 20});
    rect.SetSizeDelta({100, 40});

    // The centre is (10 + 50, 20 + 20) = (60, 40) in layout units, times 1.5.
    ExpectNear(rect.ScreenCenter(), {90, 60});
    const auto corners = rect.WorldCorners();
    // Corner 0 is the bottom-left and corner 2 the top-right: (10, 20) and (110, 60), times 1.5.
    ExpectNear({corners[0].x, corners[0].y}, {15, 30});
    ExpectNear({corners[2].x, corners[2].y}, {165, 90});
    // These points lie a pixel inside or outside the scaled edges, so a test made in unscaled
    // units would fail.
    EXPECT_TRUE(rect.ContainsScreenPoint({16, 31}));
    EXPECT_TRUE(rect.ContainsScreenPoint({164, 89}));
    EXPECT_FALSE(rect.ContainsScreenPoint({14, 31}));
    EXPECT_FALSE(rect.ContainsScreenPoint({100, 91}));
}

TEST_F(ScaledCanvasTest, InstantiatedTemplateIsLaidOutUnderItsNewParent) {
    // The template is laid out with no canvas above it, so its stretched anchors have nothing to
    // fill until the copy gets a parent.
    SceneObject& window = world.Template("window", [](SceneObject& root) {
        RectTransform& rect = RectTransform::Of(root);
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        SceneObject& button = root.GetWorld().CreateObject("button", &root);
        RectTransform& buttonRect = RectTransform::Of(button);
        buttonRect.SetAnchors({0.5f, 0}, {0.5f, 0});
        buttonRect.SetPivot({0.5f, 0});
        buttonRect.SetAnchoredPosition({0, 100});
        buttonRect.SetSizeDelta({300, 80});
    });

    SceneObject& copy = world.Instantiate(window, canvasObject);

    // No scaler is added here, so the window fills the 1080 x 1920 screen one to one, measured
    // from its centre pivot.
    ExpectRect(copy.GetComponent<RectTransform>()->Rect(), {-540, -960, 1080, 1920});
    // The button's bottom edge is 100 above the window's and it is 80 high, so its centre is at
    // 100 + 40 = 140.
    ExpectNear(copy.Find("button")->GetComponent<RectTransform>()->ScreenCenter(), {540, 140});
}

}  // namespace
}  // namespace Engine::UI
