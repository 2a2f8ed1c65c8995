#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

namespace Engine {
class SceneObject;
class World;
namespace UI {
class Button;
class Image;
class TextLabel;
class Toggle;
}  // namespace UI
}  // namespace Engine

// Small helpers for building screens in code, in the design resolution of 720 x 1280 (portrait).
// Every element is placed by anchors into its parent, a pivot at its centre, a position from the
// anchor point and a size.
namespace UiBuilder {

struct Place {
    Engine::Vector2 anchor{0.5f, 0.5f};
    Engine::Vector2 position;
    Engine::Vector2 size{100.0f, 100.0f};
};

// Stretches over the whole parent.
Engine::SceneObject& FullPanel(Engine::World& world, Engine::SceneObject& parent, std::string name);
Engine::SceneObject& Element(Engine::World& world, Engine::SceneObject& parent, std::string name,
                             const Place& place);
Engine::UI::Image& Box(Engine::World& world, Engine::SceneObject& parent, std::string name,
                       const Place& place, Engine::Color color);
Engine::UI::TextLabel& Label(Engine::World& world, Engine::SceneObject& parent, std::string name,
                             const Place& place, std::string text, int fontSize,
                             Engine::Color color = Engine::Color::White());
// A box that is a button, with its caption as a child label.
Engine::UI::Button& ButtonBox(Engine::World& world, Engine::SceneObject& parent, std::string name,
                              const Place& place, std::string caption, Engine::Color color);
// A box with a check mark that shows while it is on, and a caption to its right.
Engine::UI::Toggle& ToggleBox(Engine::World& world, Engine::SceneObject& parent, std::string name,
                              const Place& place, std::string caption);

}  // namespace UiBuilder
