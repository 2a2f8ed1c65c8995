#pragma once

namespace Engine {
class World;
namespace UI {
class Selectable;
}
}  // namespace Engine

namespace Host {

// Whether a person could press `control` now: it is shown, takes presses, and is the topmost
// thing under its centre.
bool CanBePressed(Engine::World& world, const Engine::UI::Selectable& control);

// Whether the window on the screen offers the player anything to press: the consent or play on
// the agreement, a zone during a round, the settings' close button, a continue button on the
// result, the gallery's pager.
// While it does, the game is waiting for the player, however long that takes.
bool PlayerCanAct(Engine::World& world);

}  // namespace Host
