/*
 * Pins down how the scale factor follows from the screen size, the reference resolution and the
 * match settings, and how the canvas then takes its size from that factor. The first two tests ask
 * ScaleFactorFor directly with a screen size of their own. The layout tests resize the Screen
 * service instead and read the rectangles back. There the canvas measures the screen's pixels
 * divided by the factor, so a larger factor leaves fewer canvas units.
 */
#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/CanvasScaler.h"

namespace Engine::UI {
namespace {

TEST(CanvasScalerTest, ScaleFactorBlendsWidthAndHeightFit) {
    struct Case {
        Vector2 screen;
        float match;
        // A match between the ends blends the two fits geometrically: for 1080 x 2340 they are 1.5
        // and 1.828125, and match 0.5 gives the square root of their product, 1.6559552, where a
        // plain average would give 1.6640625.
        float factor;
    };
    // Reference 720 x 1280. A taller phone fits its width at match 0 and its height at match 1.
    const Case cases[] = {
        {{1080, 1920}, 0.0f, 1.5f},       {{1080, 1920}, 1.0f, 1.5f},
        {{1080, 2340}, 0.0f, 1.5f},       {{1080, 2340}, 1.0f, 1.828125f},
        {{1080, 2340}, 0.5f, 1.6559552f}, {{1536, 2048}, 0.0f, 2.1333333f},
        {{1536, 2048}, 1.0f, 1.6f},       {{360, 640}, 0.0f, 0.5f},
    };
    World world;
    CanvasScaler& scaler = world.CreateObject("canvas").AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({720, 1280});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.screen.x << "x" << c.screen.y << " match " << c.match);
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-5f);
    }
}

// Expand keeps all of the reference on the screen, Shrink covers the screen with it, whatever the
// match says: the smaller of the two fits, then the larger.
TEST(CanvasScalerTest, ExpandAndShrinkFitTheSideTheScreenShapeCalls) {
    struct Case {
        Vector2 screen;
        ScreenMatchMode mode;
        float factor;
    };
    // For 300 x 1300 the width fits at 0.4167 and the height at 1.0156, so Expand takes 0.4167.
    const Case cases[] = {
        {{1080, 1920}, ScreenMatchMode::Expand, 1.5f},
        {{1080, 2340}, ScreenMatchMode::Expand, 1.5f},
        {{300, 1300}, ScreenMatchMode::Expand, 300.0f / 720.0f},
        {{1280, 720}, ScreenMatchMode::Expand, 0.5625f},
        {{1536, 2048}, ScreenMatchMode::Expand, 1.6f},
        {{1080, 2340}, ScreenMatchMode::Shrink, 1.828125f},
        {{1280, 720}, ScreenMatchMode::Shrink, 1280.0f / 720.0f},
    };
    World world;
    CanvasScaler& scaler = world.CreateObject("canvas").AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({720, 1280});
    // Both ends are tried because a mode that still heeded the match would slip at one of them:
    // 1080 x 2340 under Shrink would come out as 1.5 at match 0.
    for (const float match : {0.0f, 1.0f}) {
        scaler.SetMatchWidthOrHeight(match);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " mode "
                                              << static_cast<int>(c.mode) << " match " << match);
            scaler.SetMatchMode(c.mode);
            EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-5f);
        }
    }
}

class CanvasLayoutTest : public Testing::UiScene {};

TEST_F(CanvasLayoutTest, CanvasFollowsScreenSizeAndScalerSettings) {
    CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({720, 1280});
    scaler.SetMatchWidthOrHeight(1.0f);
    SceneObject& panel = world.CreateObject("panel", canvasObject);
    RectTransform& panelRect = RectTransform::Of(panel);
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetSizeDelta({0, 0});

    // At match 1 the height decides: 2048 / 1280 = 1.6, so the canvas is 1536 / 1.6 = 960 wide,
    // and the panel stretched over it is just as wide.
    world.Service<Screen>().SetSize(1536, 2048);

    const Rect canvasRect = canvasObject->GetComponent<RectTransform>()->Rect();
    EXPECT_FLOAT_EQ(canvasRect.width, 960);
    EXPECT_FLOAT_EQ(canvasRect.height, 1280);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.6f);
    EXPECT_FLOAT_EQ(panelRect.Rect().width, 960);
    // In screen pixels, not canvas units: half of 1536 x 2048.
    const Vector2 center = panelRect.ScreenCenter();
    EXPECT_NEAR(center.x, 768, 1e-3f);
    EXPECT_NEAR(center.y, 1024, 1e-3f);

    scaler.SetMatchWidthOrHeight(0.0f);  // 1536 / 720
    // Read with no frame stepped after the setter, so the new factor must already show: 2048 /
    // 2.1333 = 960 high.
    EXPECT_NEAR(panelRect.Rect().width, 720, 1e-3f);
    EXPECT_NEAR(panelRect.Rect().height, 2048 / (1536.0f / 720.0f), 1e-3f);
}

// A phone turned on its side: an expanding canvas follows the new shape with no one telling it.
TEST_F(CanvasLayoutTest, AnExpandingCanvasKeepsTheReferenceInViewAcrossAResize) {
    CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({720, 1280});
    scaler.SetMatchMode(ScreenMatchMode::Expand);
    world.Service<Screen>().SetSize(1080, 2340);
    const RectTransform& canvasRect = *canvasObject->GetComponent<RectTransform>();
    EXPECT_NEAR(canvasRect.Rect().width, 720, 1e-3f);
    EXPECT_NEAR(canvasRect.Rect().height, 1560, 1e-3f);

    // Now the height is the tighter fit, 1080 / 1280 = 0.84375 against 2340 / 720 = 3.25, which
    // makes the canvas about 2773 wide.
    world.Service<Screen>().SetSize(2340, 1080);
    EXPECT_NEAR(canvasRect.Rect().width, 2340 / (1080.0f / 1280.0f), 1e-2f);
    EXPECT_NEAR(canvasRect.Rect().height, 1280, 1e-3f);
}

}  // namespace
}  // namespace Engine::UI
