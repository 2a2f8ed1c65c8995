#pragma once

#include <vector>

#include "app/HostOptions.h"
#include "app/ShownWindow.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/GameWindow.h"
#include "game/screens/LicenseWindow.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerScript.h"

namespace Engine {
class World;
class SceneObject;
namespace UI {
class Selectable;
}
}  // namespace Engine

namespace Host {

// Plays the game as a person would, through pointer events on the on-screen controls only: it
// looks at what is on the screen, and presses a control once it can be reached (shown, able to
// take a press, and the topmost thing under its centre). On the agreement window it switches the
// consent on and presses play; each round it presses its move's attack zone, then its guard zone;
// on the result window it presses a continue button.
class ScriptedPlayer {
public:
    explicit ScriptedPlayer(std::vector<Move> moves) : _moves(std::move(moves)) {}

    // Looks at the screen and feeds this frame's pointer input; call before each World::Step.
    void BeforeFrame(Engine::World& world);

    // Result screens that have been seen, one per fight finished.
    int ResultsSeen() const { return _resultsSeen; }
    int Presses() const { return _presses; }

private:
    bool TryPress(Engine::World& world, const Engine::UI::Selectable& control);
    const Move& CurrentMove() const;
    void LookAtLicense(Engine::World& world, LicenseWindow& license);
    void LookAtFight(Engine::World& world, const GameWindow& fight);
    void LookAtResult(Engine::World& world, const FightResultWindow& result);

    std::vector<Move> _moves;
    ShownWindows<FightResultWindow, LicenseWindow, GameWindow> _screen;
    Engine::UI::PointerScript _pointer;
    // What the player is about to do next in the current fight.
    enum class Intent { Attack, Guard } _intent = Intent::Attack;
    std::size_t _round = 0;
    Engine::ObjectId _fightWindow{};
    Engine::ObjectId _resultWindow{};
    int _resultsSeen = 0;
    int _presses = 0;
};

}  // namespace Host
