#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "base/tools/ui/PageScrollRect.h"
#include "base/windows/Window.h"
#include "base/windows/WindowsManager.h"
#include "game/scenes/GalleryScene.h"
#include "game/screens/GameWindow.h"
#include "game/screens/SceneZeroFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"
#include "support/CaseName.h"
#include "support/ScreenShapes.h"

// Every screen on every shape of phone and tablet, upright and turned on its side: each
// control and text the player may see lies inside the screen.
namespace {

using Testing::ScreenShape;

// A screen set up at its shape, or first at the design shape and then resized to it, as a window
// dragged by its corner or a phone turned while the game runs.
enum class Arrival { FromTheStart, AfterAResize };

struct ShapeCase {
    ScreenShape shape;
    Arrival arrival;
};

std::vector<ShapeCase> ShapeCases() {
    std::vector<ShapeCase> cases;
    for (const Arrival arrival : {Arrival::FromTheStart, Arrival::AfterAResize}) {
        for (const ScreenShape& shape : Testing::ScreenShapes) {
            cases.push_back({shape, arrival});
        }
    }
    return cases;
}

std::string ShapeCaseName(const ::testing::TestParamInfo<ShapeCase>& info) {
    return Testing::CaseName(std::string(info.param.shape.name) +
                             (info.param.arrival == Arrival::FromTheStart ? "" : "AfterAResize"));
}

// Half a pixel either way: a layout that touches the edge is inside.
constexpr float Slack = 0.5f;

bool Inside(const Engine::Rect& inner, const Engine::Rect& outer) {
    return inner.XMin() >= outer.XMin() - Slack && inner.YMin() >= outer.YMin() - Slack &&
           inner.XMax() <= outer.XMax() + Slack && inner.YMax() <= outer.YMax() + Slack;
}

bool Apart(const Engine::Rect& a, const Engine::Rect& b) {
    const Engine::Rect both = Engine::Rect::Intersection(a, b);
    return both.width <= Slack || both.height <= Slack;
}

std::string Describe(const Engine::Rect& rect) {
    return "(" + std::to_string(rect.XMin()) + ", " + std::to_string(rect.YMin()) + ") - (" +
           std::to_string(rect.XMax()) + ", " + std::to_string(rect.YMax()) + ")";
}

std::string PathOf(const Engine::SceneObject& object) {
    const Engine::SceneObject* parent = object.ParentObject();
    return parent == nullptr ? object.Name() : PathOf(*parent) + "/" + object.Name();
}

bool IsUnder(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
    for (const Engine::SceneObject* at = object.ParentObject(); at != nullptr;
         at = at->ParentObject()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

Engine::Rect ScreenRectOf(const Engine::SceneObject& object) {
    return object.GetComponent<Engine::UI::RectTransform>()->ScreenRect();
}

Engine::Rect ScreenArea(Engine::World& world) {
    const Engine::Vector2 size = world.Service<Engine::UI::Screen>().Size();
    return {0.0f, 0.0f, size.x, size.y};
}

// Every graphic under `root`, shown now or later (a cloud that waits for a punch), that is not
// inside `area`: its path and where it is.
std::vector<std::string> Outside(const Engine::SceneObject& root, const Engine::Rect& area) {
    std::vector<std::string> outside;
    for (const auto& graphic : root.GetComponentsInChildren<Engine::UI::Graphic>(true)) {
        const Engine::Rect rect = ScreenRectOf(graphic->Owner());
        if (!Inside(rect, area)) {
            outside.push_back(PathOf(graphic->Owner()) + " at " + Describe(rect));
        }
    }
    return outside;
}

class ScreenShapesTest : public SceneZeroFixture, public ::testing::WithParamInterface<ShapeCase> {
protected:
    // Scene 0 started on the case's screen.
    void StartOnTheShape() {
        const ScreenShape& shape = GetParam().shape;
        const bool fromTheStart = GetParam().arrival == Arrival::FromTheStart;
        StartGame(fromTheStart ? shape.width : 720, fromTheStart ? shape.height : 1280);
        world->Service<Engine::UI::Screen>().SetSize(shape.width, shape.height);
        world->Step(Frame);
    }
};

TEST_P(ScreenShapesTest, EveryWindowKeepsItsControlsAndTextsOnTheScreen) {
    StartOnTheShape();
    const auto manager = BaseModule::Windows::WindowsManager::Instance();
    ASSERT_TRUE(manager);
    const Engine::Rect screen = ScreenArea(*world);
    ASSERT_FALSE(manager->windows.empty());
    for (const auto& windowTemplate : manager->windows) {
        const std::int32_t id = windowTemplate->GetComponent<BaseModule::Windows::Window>()->id;
        const auto window = manager->OpenWindow(id);
        ASSERT_TRUE(window) << windowTemplate->Name();
        world->Step(Frame);
        for (const std::string& misplaced : Outside(window->Owner(), screen)) {
            ADD_FAILURE() << misplaced << " is not inside the screen " << Describe(screen);
        }
        // A window's backdrop is what it dims or hides beneath it: all of it.
        if (const Engine::SceneObject* backdrop = window->Owner().Find("Backdrop")) {
            EXPECT_TRUE(Inside(screen, ScreenRectOf(*backdrop)))
                << PathOf(*backdrop) << " at " << Describe(ScreenRectOf(*backdrop))
                << " leaves part of the screen " << Describe(screen) << " uncovered";
        }
        manager->CloseWindow(id);
        world->Step(Frame);
    }
}

// The gallery's pages stand side by side in the pager, which shows one at a time: on each page,
// what the pager holds lies in its view or wholly beside it (cut away), and the rest on screen.
TEST_P(ScreenShapesTest, TheGalleryKeepsEveryPageInView) {
    const ScreenShape& shape = GetParam().shape;
    const bool fromTheStart = GetParam().arrival == Arrival::FromTheStart;
    world = std::make_unique<Engine::World>();
    Engine::Application::Attach(*world);
    world->Service<Engine::UI::Screen>().SetSize(fromTheStart ? shape.width : 720,
                                                 fromTheStart ? shape.height : 1280);
    GalleryScene::Register(*world);
    world->LoadScene(GalleryScene::BuildIndex);
    world->Step(Frame);
    world->Service<Engine::UI::Screen>().SetSize(shape.width, shape.height);
    world->Step(Frame);
    const auto pager = world->FindAnyComponent<BaseModule::Tools::UI::PageScrollRect>();
    ASSERT_TRUE(pager);
    const Engine::SceneObject& content = *pager->Owner().Find("Content");
    const Engine::Rect screen = ScreenArea(*world);
    const Engine::SceneObject& canvas = *pager->Owner().ParentObject();
    for (int page = 0; page < static_cast<int>(content.ChildCount()); ++page) {
        SCOPED_TRACE("page " + std::to_string(page));
        pager->SnapTo(page, false);
        world->Step(Frame);
        const Engine::Rect view = ScreenRectOf(pager->Owner());
        for (const auto& graphic : canvas.GetComponentsInChildren<Engine::UI::Graphic>(true)) {
            const Engine::SceneObject& object = graphic->Owner();
            const Engine::Rect rect = ScreenRectOf(object);
            if (IsUnder(object, content)) {
                EXPECT_TRUE(Inside(rect, view) || Apart(rect, view))
                    << PathOf(object) << " at " << Describe(rect)
                    << " is cut by the edge of the pager's view " << Describe(view);
            } else {
                EXPECT_TRUE(Inside(rect, screen))
                    << PathOf(object) << " at " << Describe(rect) << " is not inside the screen "
                    << Describe(screen);
            }
        }
    }
}

// The ring's camera follows the screen through the turns of a phone or the drags of a window: the
// fighters, every part of them, stay on the screen and clear of the bars and buttons around
// them, and are framed as a start on that shape frames them.
class FightFramingTest : public SceneZeroFixture {
protected:
    // The fight screen's bars, texts and buttons that stand around the ring, as opposed to what
    // appears over the fighters for a moment (the round's announcement, the outcome, the damage).
    static constexpr const char* HudParts[] = {"PlayerHealth",   "EnemyHealth", "RoundStatic",
                                               "SettingsButton", "AttackZones", "BlockZones"};

    // The box on the screen around everything drawn of both fighters.
    Engine::Rect FightersOnScreen() const {
        const Engine::Camera& camera = *Engine::Camera::Main(*world);
        float xMin = std::numeric_limits<float>::max();
        float yMin = xMin;
        float xMax = std::numeric_limits<float>::lowest();
        float yMax = xMax;
        for (const auto& container :
             {Controller().fighterPlayerContainer, Controller().fighterEnemyContainer}) {
            for (const auto& part : container->GetComponentsInChildren<Engine::Renderer>()) {
                const Engine::Bounds bounds = part->Bounds();
                for (int corner = 0; corner < 8; ++corner) {
                    const Engine::Vector3 extent = bounds.extents;
                    const Engine::Vector3 point =
                        bounds.center + Engine::Vector3{(corner & 1) ? extent.x : -extent.x,
                                                        (corner & 2) ? extent.y : -extent.y,
                                                        (corner & 4) ? extent.z : -extent.z};
                    const Engine::Vector3 onScreen = camera.WorldToScreenPoint(point);
                    xMin = std::min(xMin, onScreen.x);
                    yMin = std::min(yMin, onScreen.y);
                    xMax = std::max(xMax, onScreen.x);
                    yMax = std::max(yMax, onScreen.y);
                }
            }
        }
        return {xMin, yMin, xMax - xMin, yMax - yMin};
    }

    // The fight screen's parts around the ring that overlap `area`, with where they are.
    std::vector<std::string> HudOver(const Engine::Rect& area) const {
        std::vector<std::string> over;
        const Engine::SceneObject& screen = Showing<GameWindow>()->Owner();
        for (const char* name : HudParts) {
            const Engine::SceneObject* part = screen.Find(name);
            if (part == nullptr) {
                over.push_back(std::string(name) + " is missing");
                continue;
            }
            for (const auto& graphic : part->GetComponentsInChildren<Engine::UI::Graphic>(true)) {
                const Engine::Rect rect = ScreenRectOf(graphic->Owner());
                if (!Apart(rect, area)) {
                    over.push_back(PathOf(graphic->Owner()) + " at " + Describe(rect));
                }
            }
        }
        return over;
    }

    // The fight screen on `width` x `height`, `frames` frames after the first, when the fighters
    // stand still in their guard.
    void FightOn(int width, int height, int frames) {
        world->Service<Engine::UI::Screen>().SetSize(width, height);
        for (int frame = 0; frame < frames; ++frame) {
            world->Step(Frame);
        }
    }
};

TEST_F(FightFramingTest, TheFightersStayInViewAndClearOfTheScreensPartsThroughResizes) {
    const Testing::ScreenShape shapes[] = {
        {"Landscape19_5by9", 1560, 720}, {"Portrait9by19_5", 360, 780},
        {"Narrow300by1300", 300, 1300},  {"Landscape21by9", 1680, 720},
        {"Portrait9by16", 720, 1280},
    };
    constexpr int FramesOnEachShape = 30;
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    for (const Testing::ScreenShape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        StartGame(shape.width, shape.height);
        FightOn(shape.width, shape.height, FramesOnEachShape);
        const Engine::Rect fresh = FightersOnScreen();

        StartGame(720, 1280);
        for (const Testing::ScreenShape& before : shapes) {
            if (&before == &shape) {
                break;
            }
            FightOn(before.width, before.height, 1);
        }
        FightOn(shape.width, shape.height, FramesOnEachShape - 1);
        const Engine::Rect resized = FightersOnScreen();
        const Engine::Rect screen = ScreenArea(*world);
        EXPECT_TRUE(Inside(resized, screen))
            << "the fighters at " << Describe(resized) << " leave the screen " << Describe(screen);
        for (const std::string& over : HudOver(resized)) {
            ADD_FAILURE() << over << " is over the fighters at " << Describe(resized);
        }
        EXPECT_NEAR(resized.width, fresh.width, 1.0f)
            << "framed as a start on the shape frames them: " << Describe(fresh);
        EXPECT_NEAR(resized.height, fresh.height, 1.0f) << Describe(fresh);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(ShapeCases()),
                         ShapeCaseName);

}  // namespace
