#pragma once

#include <string>

#include "game/fight/GamePhase.h"
#include "platform/core/ObjectId.h"

namespace Engine {
class World;
}

namespace Host {

// Tells a game that waits on itself for ever from one that waits for its player (Watchdog): it
// has stalled when nothing has moved on (the window on the screen, the fight's phase and round)
// for a long stretch of game time while the player has had nothing to press. Every kind of run
// keeps one, so that a state machine that never gets anywhere ends the run with a line instead
// of hanging it.
class StallGuard {
public:
    // No animation of the game comes near this; a player may take as long as they like.
    static constexpr double QuietSecondsAtMost = 60.0;

    // Call after each frame. "" while the game goes on; once it has stalled, what it stalled in.
    std::string AfterFrame(Engine::World& world);

private:
    struct Moment {
        Engine::ObjectId window;
        GamePhase phase = GamePhase::RoundStart;
        int round = 0;
        bool operator==(const Moment&) const = default;
    };
    static Moment Now(Engine::World& world);
    static std::string Describe(Engine::World& world, const Moment& moment);

    Moment _last;
    double _quietSince = 0.0;
};

}  // namespace Host
