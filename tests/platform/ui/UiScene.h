#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Screen.h"

namespace Engine::UI::Testing {

inline constexpr float FrameTime = 1.0f / 60.0f;

// A world with a 1080 x 1920 screen, an event system and one unscaled canvas, so that canvas
// units are screen pixels with the origin at the bottom left.
class UiScene : public ::testing::Test {
protected:
    UiScene() {
        world.Service<Screen>().SetSize(1080, 1920);
        world.CreateObject("EventSystem").AddComponent<EventSystem>();
        canvasObject = &world.CreateObject("Canvas");
        RectTransform::Of(*canvasObject);
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // An image whose rectangle covers `min` to `min + size` in screen pixels (the canvas is
    // unscaled, so a child is placed by its offset from its parent's bottom-left corner).
    SceneObject& AddImage(const std::string& name, SceneObject& parent, Vector2 min, Vector2 size) {
        SceneObject& object = world.CreateObject(name, &parent);
        RectTransform& rect = RectTransform::Of(object);
        rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
        rect.SetPivot(Vector2::Zero());
        rect.SetAnchoredPosition(min - ScreenMin(parent));
        rect.SetSizeDelta(size);
        object.AddComponent<Image>();
        return object;
    }
    SceneObject& AddImage(const std::string& name, Vector2 min, Vector2 size) {
        return AddImage(name, *canvasObject, min, size);
    }

    static Vector2 ScreenMin(const SceneObject& object) {
        const Vector3 corner = object.GetComponent<RectTransform>()->WorldCorners()[0];
        return {corner.x, corner.y};
    }
    static Vector2 CenterOf(const SceneObject& object) {
        return object.GetComponent<RectTransform>()->ScreenCenter();
    }

    void Click(Vector2 point) {
        PointerScript script;
        script.Click(point);
        script.Run(world, FrameTime);
    }

    World world;
    SceneObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace Engine::UI::Testing
