/*
 * Plays a scripted fight of 1200 fixed steps on each screen shape and, after a step that leaves a
 * cloud or the damage text visible, compares its screen rectangle with one rectangle per body
 * part. The fixture loads the scene into its world before the test body runs; in each frame the
 * script acts first, then the world steps, and only then are positions read. Body parts are
 * projected through the main camera and flipped to count from the bottom, so both sides of the
 * comparison use the same coordinates.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SceneZeroWorld.h"
#include "app/ScriptedPlayer.h"
#include "app/ShownWindow.h"
#include "game/fight/Fighter.h"
#include "game/scenes/MainScene.h"
#include "game/screens/AnimatedElement.h"
#include "game/screens/GameWindow.h"
#include "platform/backends/sdl/ViewProjection.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/math/Rect.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"
#include "support/CaseName.h"
#include "support/ScreenShapes.h"

// The hit and block clouds and the damage numbers of a fight, on every shape of screen: while one
// is shown, it covers no part of either fighter's body as the camera sees it.
namespace {

constexpr float Frame = SceneZeroWorld::Frame;

class OutcomePlacementTest : public ::testing::TestWithParam<Testing::ScreenShape> {
protected:
    void SetUp() override {
        // The shape's name is part of the label, so each shape gets its own preferences folder.
        // The size must be known here because the helper sets it before it loads the scene.
        _scene.emplace(world, "outcome-" + Testing::CaseName(GetParam().name), GetParam().width,
                       GetParam().height);
    }
    void TearDown() override { _scene.reset(); }

    // Where each part of both fighters' bodies is on the screen now, from the bottom left as the
    // user interface counts.
    std::vector<Engine::Rect> BodyParts() {
        const Engine::Vector2 screen = world.Service<Engine::UI::Screen>().Size();
        const auto view = Engine::Sdl::ViewProjection::Of(*Engine::Camera::Main(world), screen);
        std::vector<Engine::Rect> parts;
        for (std::size_t i = 0; i < world.ActiveScene().RootCount(); ++i) {
            for (const auto& fighter :
                 world.ActiveScene().RootAt(i).GetComponentsInChildren<Fighter>()) {
                for (const auto& part :
                     fighter->Owner().GetComponentsInChildren<Engine::ShapeRenderer>()) {
                    const Engine::Bounds box = part->Bounds();
                    const Engine::Vector3 min = box.Min();
                    const Engine::Vector3 max = box.Max();
                    // The start values are the wrong way round on purpose, so that a corner on the
                    // screen replaces both. For a part wholly past an edge one of them stays:
                    // beyond the right edge low.x remains screen.x, and the rectangle runs from
                    // that edge outwards.
                    Engine::Vector2 low{screen.x, screen.y};
                    Engine::Vector2 high{0.0f, 0.0f};
                    // Each bit of the number picks min or max on one axis: corner 5 is binary 101,
                    // so it takes max.x, min.y and max.z. All eight are projected because the view
                    // decides which of them lie outermost.
                    for (int corner = 0; corner < 8; ++corner) {
                        const Engine::Vector3 point{(corner & 1) != 0 ? max.x : min.x,
                                                    (corner & 2) != 0 ? max.y : min.y,
                                                    (corner & 4) != 0 ? max.z : min.z};
                        const Engine::Vector2 at = view.ToScreen(view.ToView(point));
                        // The projection counts from the top: on a screen 1280 high, a point 200
                        // from the top is 1080 from the bottom.
                        const Engine::Vector2 fromBottom{at.x, screen.y - at.y};
                        low = {std::min(low.x, fromBottom.x), std::min(low.y, fromBottom.y)};
                        high = {std::max(high.x, fromBottom.x), std::max(high.y, fromBottom.y)};
                    }
                    parts.push_back(Engine::Rect::FromMinMax(low, high));
                }
            }
        }
        return parts;
    }

    Engine::World world;
    Host::ScriptedPlayer scriptedPlayer{{{Fighter::PunchZone::Groin, Fighter::PunchZone::Head}}};

private:
    // Optional because the helper can be built only once the test's parameter is known, and it can
    // be neither copied nor assigned.
    std::optional<SceneZeroWorld> _scene;
};

// Both comparisons are strict, so rectangles that merely share an edge, such as x 0 to 10 and x 10
// to 20, do not overlap.
bool Overlap(const Engine::Rect& a, const Engine::Rect& b) {
    const Engine::Rect both = Engine::Rect::Intersection(a, b);
    return both.width > 0.0f && both.height > 0.0f;
}

// The visibility is that of an AnimatedElement found with GetComponentInParent; the object must
// have one, as the result is used unchecked.
float Shown(const Engine::SceneObject& object) {
    return object.GetComponentInParent<AnimatedElement>()->Visibility();
}

TEST_P(OutcomePlacementTest, CloudsAndDamageNumbersStandClearOfTheFighters) {
    int cloudsSeen = 0;
    int numbersSeen = 0;
    // Three rounds: hits and blocks both ways, and numbers on either side.
    for (int frame = 0; frame < 1200; ++frame) {
        scriptedPlayer.BeforeFrame(world);
        world.Step(Frame);
        const GameWindow* screen = Host::ShownWindow<GameWindow>();
        // The world has already been stepped, so the fight moves on through frames in which this
        // window is not shown.
        if (screen == nullptr) {
            continue;
        }
        std::vector<const Engine::SceneObject*> shown;
        for (const auto& cloud : {screen->hitCloud, screen->blockCloud}) {
            if (cloud->ActiveInHierarchy() && Shown(*cloud) > 0.0f) {
                shown.push_back(cloud.Get());
                ++cloudsSeen;
            }
        }
        if (Shown(screen->damageText->Owner()) > 0.0f) {
            shown.push_back(&screen->damageText->Owner());
            ++numbersSeen;
        }
        // Projecting all the body parts is left out when there is nothing to compare them with.
        if (shown.empty()) {
            continue;
        }
        const std::vector<Engine::Rect> parts = BodyParts();
        for (const Engine::SceneObject* object : shown) {
            const Engine::Rect rect =
                object->GetComponent<Engine::UI::RectTransform>()->ScreenRect();
            for (const Engine::Rect& part : parts) {
                // The assertion ends the test at the first overlap, so the message carries both
                // rectangles and the frame.
                ASSERT_FALSE(Overlap(rect, part))
                    << object->ParentObject()->Name() << "/" << object->Name() << " at ("
                    << rect.XMin() << ", " << rect.YMin() << ") - (" << rect.XMax() << ", "
                    << rect.YMax() << ") covers a fighter's part at (" << part.XMin() << ", "
                    << part.YMin() << ") - (" << part.XMax() << ", " << part.YMax() << "), frame "
                    << frame;
            }
        }
    }
    // Without these two counts the test would also pass if no cloud or number had ever appeared.
    EXPECT_GT(cloudsSeen, 0);
    EXPECT_GT(numbersSeen, 0);
}

std::string ShapeName(const ::testing::TestParamInfo<Testing::ScreenShape>& shape) {
    return Testing::CaseName(shape.param.name);
}

INSTANTIATE_TEST_SUITE_P(Shapes, OutcomePlacementTest, ::testing::ValuesIn(Testing::ScreenShapes),
                         ShapeName);

}  // namespace
