#include <gtest/gtest.h>

#include "UiScene.h"
#include "platform/ui/CanvasScaler.h"

namespace Engine::UI {
namespace {

TEST(CanvasScalerTest, ScaleFactorBlendsWidthAndHeightFit) {
    struct Case {
        Vector2 screen;
        float match;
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

class CanvasLayoutTest : public Testing::UiScene {};

TEST_F(CanvasLayoutTest, CanvasFollowsScreenSizeAndScalerSettings) {
    CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({720, 1280});
    scaler.SetMatchWidthOrHeight(1.0f);
    SceneObject& panel = world.CreateObject("panel", canvasObject);
    RectTransform& panelRect = RectTransform::Of(panel);
    panelRect.SetAnchors({0, 0}, {1, 1});
    panelRect.SetSizeDelta({0, 0});

    world.Service<Screen>().SetSize(1536, 2048);

    const Rect canvasRect = canvasObject->GetComponent<RectTransform>()->Rect();
    EXPECT_FLOAT_EQ(canvasRect.width, 960);
    EXPECT_FLOAT_EQ(canvasRect.height, 1280);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.6f);
    EXPECT_FLOAT_EQ(panelRect.Rect().width, 960);
    const Vector2 center = panelRect.ScreenCenter();
    EXPECT_NEAR(center.x, 768, 1e-3f);
    EXPECT_NEAR(center.y, 1024, 1e-3f);

    scaler.SetMatchWidthOrHeight(0.0f);  // 1536 / 720
    EXPECT_NEAR(panelRect.Rect().width, 720, 1e-3f);
    EXPECT_NEAR(panelRect.Rect().height, 2048 / (1536.0f / 720.0f), 1e-3f);
}

}  // namespace
}  // namespace Engine::UI
