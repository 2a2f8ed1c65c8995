/*
 * Creates UI objects under a parent and returns them for further changes. Element makes the placed
 * object; Box adds an image to it and Label a text. ButtonBox and ToggleBox are put together from
 * these and get their control component last. Their label is a child named "Caption", a name that
 * other code uses to find it again, so it has to stay.
 */
#include "game/scenes/UiBuilder.h"

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/Toggle.h"

namespace UiBuilder {

Engine::SceneObject& FullPanel(Engine::World& world, Engine::SceneObject& parent,
                               std::string name) {
    Engine::SceneObject& object = world.CreateObject(std::move(name), &parent);
    auto& rect = Engine::UI::RectTransform::Of(object);
    // Anchors at opposite corners make the rectangle follow the parent, and the size delta is
    // added to that: zero means exactly the parent's size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    return object;
}

Engine::SceneObject& Element(Engine::World& world, Engine::SceneObject& parent, std::string name,
                             const Place& place) {
    Engine::SceneObject& object = world.CreateObject(std::move(name), &parent);
    auto& rect = Engine::UI::RectTransform::Of(object);
    // With both anchors on one point the parent's size adds nothing, so the size delta is the
    // element's own size, whatever the parent measures.
    rect.SetAnchors(place.anchor, place.anchor);
    rect.SetSizeDelta(place.size);
    rect.SetAnchoredPosition(place.position);
    return object;
}

Engine::UI::Image& Box(Engine::World& world, Engine::SceneObject& parent, std::string name,
                       const Place& place, Engine::Color color) {
    auto& image = Element(world, parent, std::move(name), place).AddComponent<Engine::UI::Image>();
    image.SetColor(color);
    return image;
}

Engine::UI::TextLabel& Label(Engine::World& world, Engine::SceneObject& parent, std::string name,
                             const Place& place, std::string text, int fontSize,
                             Engine::Color color) {
    auto& label =
        Element(world, parent, std::move(name), place).AddComponent<Engine::UI::TextLabel>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetAlignment(Engine::UI::TextAnchor::MiddleCenter);
    label.SetColor(color);
    // Captions and numbers are read, not pressed: the element below them takes the pointer.
    label.SetRaycastTarget(false);
    return label;
}

Engine::UI::Button& ButtonBox(Engine::World& world, Engine::SceneObject& parent, std::string name,
                              const Place& place, std::string caption, Engine::Color color) {
    Engine::UI::Image& image = Box(world, parent, std::move(name), place, color);
    // The caption covers the whole button, but Label has turned its raycast off, so a press goes
    // to the image beneath it.
    Label(world, image.Owner(), "Caption", {{0.5f, 0.5f}, {}, place.size}, std::move(caption), 32);
    return image.Owner().AddComponent<Engine::UI::Button>();
}

Engine::UI::Toggle& ToggleBox(Engine::World& world, Engine::SceneObject& parent, std::string name,
                              const Place& place, std::string caption) {
    Engine::SceneObject& row = Element(world, parent, std::move(name), place);
    // A row of 560 x 64 gives a box of side 64 centred at x 32, a mark of 38.4, and a caption 496
    // wide centred at 64 + 248 = 312, which ends at 560. The row must be wider than it is high, or
    // nothing is left for the caption.
    const float side = place.size.y;
    Engine::UI::Image& box =
        Box(world, row, "Box", {{0.0f, 0.5f}, {side / 2.0f, 0.0f}, {side, side}},
            Engine::Color::White());
    Engine::UI::Image& check =
        Box(world, box.Owner(), "Checkmark", {{0.5f, 0.5f}, {}, {side * 0.6f, side * 0.6f}},
            {0.1f, 0.6f, 0.2f, 1.0f});
    check.SetRaycastTarget(false);
    // The whole row takes the pointer, caption included, as a person expects of a check box.
    Label(world, row, "Caption",
          {{0.0f, 0.5f}, {side + (place.size.x - side) / 2.0f, 0.0f}, {place.size.x - side, side}},
          std::move(caption), 26)
        .SetRaycastTarget(true);
    auto& toggle = row.AddComponent<Engine::UI::Toggle>();
    // This handle tells the toggle which graphic is its mark.
    toggle.graphic = Engine::Handle<Engine::UI::Graphic>(check);
    return toggle;
}

}  // namespace UiBuilder
