#include "game/scenes/GalleryScene.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "base/pool/ObjectsPool.h"
#include "base/tools/AfkChecker.h"
#include "base/tools/ColliderToMesh.h"
#include "base/tools/FpsCounter.h"
#include "base/tools/ui/PageScrollRect.h"
#include "base/tools/ui/UIGradient.h"
#include "game/gallery/GalleryExit.h"
#include "game/gallery/MeshTint.h"
#include "game/gallery/PageVisibility.h"
#include "game/gallery/PoolRain.h"
#include "game/gallery/RowLayout.h"
#include "game/gallery/SmallToolsPanel.h"
#include "game/scenes/UiBuilder.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics2d/PolygonCollider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace GalleryScene {
namespace {

using BaseModule::Tools::UI::UIGradient;
using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::World;
using UiBuilder::Place;

constexpr Vector2 Design{720.0f, 1280.0f};
// The world camera shows 12.8 units from the bottom of the screen to the top: 100 design pixels
// a unit, the origin at the screen's middle.
constexpr float CameraHalfHeight = 6.4f;
constexpr float PixelsPerUnit = Design.y / (2.0f * CameraHalfHeight);
constexpr Vector2 PageSize{720.0f, 1000.0f};
// The pager's middle, from the canvas's middle.
constexpr Vector2 PagerOffset{0.0f, 20.0f};

const Color Text{0.92f, 0.93f, 0.96f, 1.0f};
const Color Muted{0.65f, 0.68f, 0.75f, 1.0f};
const Color ButtonColor{0.22f, 0.36f, 0.62f, 1.0f};

// Where a world point appears on a page, in the page's own space.
Vector2 OnPage(Vector2 world) {
    return world * PixelsPerUnit - PagerOffset;
}

Engine::UI::Gradient Rainbow() {
    return Engine::UI::Gradient({{{0.95f, 0.2f, 0.2f, 1.0f}, 0.0f},
                                 {{1.0f, 0.85f, 0.1f, 1.0f}, 0.5f},
                                 {{0.2f, 0.35f, 0.95f, 1.0f}, 1.0f}},
                                {{1.0f, 0.0f}, {1.0f, 1.0f}});
}

UIGradient& AddGradient(SceneObject& object, UIGradient::Type type, UIGradient::Blend blend,
                        bool modifyVertices) {
    auto& gradient = object.AddComponent<UIGradient>();
    gradient.SetGradientType(type);
    gradient.SetBlendMode(blend);
    gradient.SetModifyVertices(modifyVertices);
    gradient.SetEffectGradient(Rainbow());
    return gradient;
}

SceneObject& Page(World& world, SceneObject& content, int index, const std::string& title,
                  const std::string& caption) {
    Engine::UI::Image& page =
        UiBuilder::Box(world, content, "Page" + std::to_string(index),
                       {{0.5f, 0.5f}, {PageSize.x * static_cast<float>(index), 0.0f}, PageSize},
                       {1.0f, 1.0f, 1.0f, 0.04f});
    UiBuilder::Label(world, page.Owner(), "Title", {{0.5f, 1.0f}, {0.0f, -40.0f}, {680.0f, 60.0f}},
                     title, 40, Text);
    UiBuilder::Label(world, page.Owner(), "Caption",
                     {{0.5f, 1.0f}, {0.0f, -90.0f}, {680.0f, 40.0f}}, caption, 22, Muted);
    return page.Owner();
}

void GradientPage(World& world, SceneObject& page) {
    const char* const layouts[] = {"Horizontal", "Vertical", "Radial", "Diamond"};
    UiBuilder::Label(world, page, "Split", {{0.5f, 0.5f}, {-30.0f, 330.0f}, {200.0f, 30.0f}},
                     "ModifyVertices", 20, Muted);
    UiBuilder::Label(world, page, "Plain", {{0.5f, 0.5f}, {200.0f, 330.0f}, {200.0f, 30.0f}},
                     "colours only", 20, Muted);
    for (int row = 0; row < 4; ++row) {
        const float y = 250.0f - 135.0f * static_cast<float>(row);
        UiBuilder::Label(world, page, layouts[row], {{0.5f, 0.5f}, {-260.0f, y}, {180.0f, 40.0f}},
                         layouts[row], 24, Text);
        for (int column = 0; column < 2; ++column) {
            Engine::UI::Image& image = UiBuilder::Box(
                world, page, std::string(layouts[row]) + (column == 0 ? "Split" : "Plain"),
                {{0.5f, 0.5f}, {-30.0f + 230.0f * static_cast<float>(column), y}, {200.0f, 110.0f}},
                Color::White());
            AddGradient(image.Owner(), static_cast<UIGradient::Type>(row),
                        UIGradient::Blend::Override, column == 0);
        }
    }
    const char* const blends[] = {"Override", "Add", "Multiply"};
    for (int i = 0; i < 3; ++i) {
        const float x = -230.0f + 230.0f * static_cast<float>(i);
        Engine::UI::Image& image =
            UiBuilder::Box(world, page, blends[i], {{0.5f, 0.5f}, {x, -300.0f}, {200.0f, 90.0f}},
                           {0.3f, 0.75f, 0.35f, 1.0f});
        AddGradient(image.Owner(), UIGradient::Type::Horizontal, static_cast<UIGradient::Blend>(i),
                    true);
        UiBuilder::Label(world, page, std::string(blends[i]) + "Caption",
                         {{0.5f, 0.5f}, {x, -370.0f}, {200.0f, 30.0f}}, blends[i], 22, Text);
    }
    Engine::UI::TextLabel& label = UiBuilder::Label(
        world, page, "GradientText", {{0.5f, 0.5f}, {0.0f, -430.0f}, {680.0f, 60.0f}},
        "A text label with a gradient", 36, Color::White());
    AddGradient(label.Owner(), UIGradient::Type::Horizontal, UIGradient::Blend::Multiply, true);
}

std::vector<Vector2> Scaled(std::vector<Vector2> outline, float scale) {
    for (Vector2& point : outline) {
        point = point * scale;
    }
    return outline;
}

std::vector<Vector2> Star() {
    std::vector<Vector2> star;
    for (int i = 0; i < 10; ++i) {
        const float radius = i % 2 == 0 ? 1.3f : 0.55f;
        const float angle = std::numbers::pi_v<float> / 2.0f +
                            static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        star.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return star;
}

// A flat shape of the world made from its collider's outline.
SceneObject& OutlineShape(World& world, SceneObject& parent, const std::string& name,
                          Vector2 position, std::vector<Vector2> outline, Color color) {
    SceneObject& shape = world.CreateObject(name, &parent);
    shape.GetTransform().SetLocalPosition({position.x, position.y, 0.0f});
    auto& collider = shape.AddComponent<Engine::PolygonCollider2D>();
    collider.SetPathCount(1);
    collider.SetPath(0, std::move(outline));
    shape.AddComponent<Engine::MeshFilter>();
    shape.AddComponent<Engine::MeshRenderer>();
    shape.AddComponent<BaseModule::Tools::ColliderToMesh>();
    shape.AddComponent<Gallery::MeshTint>().color = color;
    return shape;
}

void MeshPage(World& world, SceneObject& page, SceneObject& shapes) {
    struct Shape {
        const char* name;
        Vector2 at;
        std::vector<Vector2> outline;
        Color color;
    };
    const std::vector<Shape> list{
        {"Square",
         {-1.7f, 2.0f},
         Scaled({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}, 1.2f),
         {0.95f, 0.55f, 0.2f, 1.0f}},
        {"L",
         {1.7f, 2.0f},
         Scaled({{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}}, 1.3f),
         {0.3f, 0.8f, 0.45f, 1.0f}},
        {"Star", {-1.7f, -2.2f}, Star(), {0.95f, 0.85f, 0.25f, 1.0f}},
        // A notched outline, listed clockwise: the triangulator takes either way round.
        {"Concave",
         {1.7f, -2.2f},
         Scaled({{-1, -1}, {-1, 1}, {-0.3f, 1}, {0, 0.2f}, {0.3f, 1}, {1, 1}, {1, -1}, {0, -0.4f}},
                1.3f),
         {0.45f, 0.6f, 1.0f, 1.0f}},
    };
    for (const Shape& shape : list) {
        OutlineShape(world, shapes, shape.name, shape.at, shape.outline, shape.color);
        UiBuilder::Label(world, page, std::string(shape.name) + "Caption",
                         {{0.5f, 0.5f}, OnPage(shape.at - Vector2{0.0f, 1.55f}), {300.0f, 30.0f}},
                         shape.name, 24, Text);
    }
}

SceneObject& BallTemplate(World& world) {
    return world.Template("gallery/Ball", [](SceneObject& root) {
        root.SetActive(true);
        auto& collider = root.AddComponent<Engine::PolygonCollider2D>();
        collider.SetPathCount(1);
        collider.SetPath(0, {{-0.15f, -0.15f}, {0.15f, -0.15f}, {0.15f, 0.15f}, {-0.15f, 0.15f}});
        root.AddComponent<Engine::Rigidbody2D>();
        auto& shape = root.AddComponent<Engine::ShapeRenderer>();
        shape.SetShape(Engine::ShapeType::Quad);
        shape.SetSize({0.3f, 0.3f, 0.0f});
        shape.SetColor({0.95f, 0.45f, 0.35f, 1.0f});
        shape.SetLit(false);
    });
}

void PoolPage(World& world, SceneObject& page, SceneObject& rain) {
    Engine::UI::TextLabel& counter = UiBuilder::Label(
        world, page, "Counter", {{0.5f, 1.0f}, {0.0f, -140.0f}, {680.0f, 40.0f}}, "", 24, Text);
    auto& spawner = rain.AddComponent<Gallery::PoolRain>();
    spawner.poolId = 1;
    // Faster than the bodies leave the screen, so that the pool has to grow past its 8 copies.
    spawner.interval = 0.15f;
    spawner.spawnWidth = 5.0f;
    spawner.spawnHeight = CameraHalfHeight + 0.5f;
    spawner.bottom = -CameraHalfHeight - 0.5f;
    spawner.counter = counter;
    // Two ramps for the bodies to slide off.
    OutlineShape(world, rain, "LeftRamp", {-1.4f, 1.0f},
                 {{-1.6f, 0.4f}, {1.2f, -0.5f}, {1.2f, -0.3f}, {-1.6f, 0.6f}},
                 {0.5f, 0.55f, 0.65f, 1.0f});
    OutlineShape(world, rain, "RightRamp", {1.4f, -2.0f},
                 {{-1.2f, -0.5f}, {1.6f, 0.4f}, {1.6f, 0.6f}, {-1.2f, -0.3f}},
                 {0.5f, 0.55f, 0.65f, 1.0f});
}

void ToolsPage(World& world, SceneObject& page) {
    auto line = [&](const char* name, float y) -> Engine::UI::TextLabel& {
        return UiBuilder::Label(world, page, name, {{0.5f, 0.5f}, {0.0f, y}, {680.0f, 40.0f}}, "",
                                26, Text);
    };
    auto& panel = page.AddComponent<Gallery::SmallToolsPanel>();
    auto& afk = page.AddComponent<BaseModule::Tools::AfkChecker>();
    afk.SetAfkTimeout(3.0f);
    panel.afkChecker = afk;
    panel.afkLabel = line("Afk", 300.0f);
    UiBuilder::Label(world, page, "AfkHint", {{0.5f, 0.5f}, {0.0f, 260.0f}, {680.0f, 30.0f}},
                     "(away after 3 s without a touch)", 20, Muted);
    panel.drawsLabel = line("Draws", 160.0f);
    Engine::UI::Button& again = UiBuilder::ButtonBox(world, page, "DrawAgain",
                                                     {{0.5f, 0.5f}, {0.0f, 90.0f}, {260.0f, 70.0f}},
                                                     "Draw again", ButtonColor);
    again.onClick.Bind<&Gallery::SmallToolsPanel::DrawAgain>(panel);
    panel.unixTimeLabel = line("UnixTime", -20.0f);
    panel.pointerLabel = line("Pointer", -100.0f);
    Engine::UI::TextLabel& fps = line("Fps", -180.0f);
    auto& counter = fps.Owner().AddComponent<BaseModule::Tools::FpsCounter>();
    counter.SetKeepDisplay(true);
}

Engine::UI::Toggle& DotTemplate(World& world) {
    SceneObject& dot = world.Template("gallery/PageDot", [&world](SceneObject& root) {
        Engine::UI::RectTransform::Of(root).SetSizeDelta({28.0f, 28.0f});
        root.AddComponent<Engine::UI::Image>().SetColor({0.35f, 0.38f, 0.45f, 1.0f});
        Engine::UI::Image& check =
            UiBuilder::Box(world, root, "Checkmark", {{0.5f, 0.5f}, {}, {18.0f, 18.0f}},
                           {0.9f, 0.9f, 0.95f, 1.0f});
        check.SetRaycastTarget(false);
        root.AddComponent<Engine::UI::Toggle>().graphic =
            Engine::Handle<Engine::UI::Graphic>(check);
    });
    return *dot.GetComponent<Engine::UI::Toggle>();
}

}  // namespace

void Build(World& world) {
    world.CreateObject("EventSystem").AddComponent<Engine::UI::EventSystem>();
    world.CreateObject("Exit").AddComponent<Gallery::GalleryExit>();

    SceneObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(CameraHalfHeight);
    camera.SetBackgroundColor({0.08f, 0.09f, 0.12f, 1.0f});

    SceneObject& poolObject = world.CreateObject("Pool");
    poolObject.SetActive(false);
    poolObject.AddComponent<BaseModule::Pool::ObjectsPool>().SetPools(
        {{1, BallTemplate(world).Self(), 8}});
    poolObject.SetActive(true);

    SceneObject& shapes = world.CreateObject("Shapes");
    shapes.SetActive(false);
    SceneObject& rain = world.CreateObject("Rain");
    rain.SetActive(false);

    SceneObject& canvas = world.CreateObject("Gallery");
    Engine::UI::RectTransform::Of(canvas);
    canvas.AddComponent<Engine::UI::Canvas>();
    auto& scaler = canvas.AddComponent<Engine::UI::CanvasScaler>();
    scaler.SetReferenceResolution(Design);
    scaler.SetMatchWidthOrHeight(0.5f);

    UiBuilder::Label(world, canvas, "Title", {{0.5f, 1.0f}, {0.0f, -50.0f}, {700.0f, 60.0f}},
                     "Base library gallery", 40, Text);

    Engine::UI::Image& view = UiBuilder::Box(world, canvas, "Pager",
                                             {{0.5f, 0.5f}, PagerOffset, PageSize}, Color::Clear());
    auto& scroll = view.Owner().AddComponent<Engine::UI::ScrollRect>();
    scroll.vertical = false;
    SceneObject& content =
        UiBuilder::Element(world, view.Owner(), "Content", {{0.5f, 0.5f}, {}, PageSize});
    scroll.content = *content.GetComponent<Engine::UI::RectTransform>();

    GradientPage(world,
                 Page(world, content, 0, "UIGradient", "four layouts and three blend modes"));
    MeshPage(world,
             Page(world, content, 1, "ColliderToMesh", "outlines shrunk, filled by ear clipping"),
             shapes);
    PoolPage(world, Page(world, content, 2, "ObjectsPool", "copies fall and go back off screen"),
             rain);
    ToolsPage(world, Page(world, content, 3, "Small tools", "idle, ranges, time, pointer, frames"));

    Engine::UI::Button& prev = UiBuilder::ButtonBox(
        world, canvas, "Prev", {{0.0f, 0.0f}, {90.0f, 100.0f}, {130.0f, 80.0f}}, "<", ButtonColor);
    Engine::UI::Button& next = UiBuilder::ButtonBox(
        world, canvas, "Next", {{1.0f, 0.0f}, {-90.0f, 100.0f}, {130.0f, 80.0f}}, ">", ButtonColor);
    SceneObject& dots = UiBuilder::Element(world, canvas, "Pagination",
                                           {{0.5f, 0.0f}, {0.0f, 100.0f}, {300.0f, 40.0f}});
    auto& group = dots.AddComponent<Engine::UI::ToggleGroup>();
    dots.AddComponent<Gallery::RowLayout>().spacing = 44.0f;
    UiBuilder::Label(world, canvas, "Hint", {{0.5f, 0.0f}, {0.0f, 30.0f}, {700.0f, 30.0f}},
                     "drag, swipe or press < and > to turn pages; Escape leaves", 20, Muted);

    auto& pager = view.Owner().AddComponent<BaseModule::Tools::UI::PageScrollRect>();
    pager.scrollRect = scroll;
    pager.nextPageButton = next;
    pager.prevPageButton = prev;
    pager.paginationContainer = group;
    pager.paginationPrefab = DotTemplate(world);

    auto& showShapes = canvas.AddComponent<Gallery::PageVisibility>();
    showShapes.pager = pager;
    showShapes.page = 1;
    showShapes.target = shapes.Self();
    auto& showRain = canvas.AddComponent<Gallery::PageVisibility>();
    showRain.pager = pager;
    showRain.page = 2;
    showRain.target = rain.Self();
}

void Register(World& world) {
    world.RegisterScene(BuildIndex, &Build);
}

}  // namespace GalleryScene
