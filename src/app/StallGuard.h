#pragma once

#include <string>

#include "app/ShownWindow.h"
#include "base/windows/Window.h"
#include "game/fight/GamePhase.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/ObjectId.h"

class GameController;

namespace Engine {
class World;
}

namespace Host {

// Tells a game that waits on itself for ever from one that waits for its player (Watchdog): it
// has stalled when nothing has moved on (the window on the screen, the fight's phase and round)
// for a long stretch of game time while the player has had nothing to press. Every kind of run
// keeps one, so that a state machine that never gets anywhere is said in a line instead of
// hanging the run.
//
// It runs after every frame, so it looks cheaply: what has moved on each frame, through the
// game controller found once a scene; whether the player has anything to press (a search of
// the screen's controls) only once nothing has moved on for LookEverySeconds, and again each
// LookEverySeconds after. A stretch in which the player could press something only between two
// such looks counts as quiet.
class StallGuard {
public:
    // No animation of the game comes near this; a player may take as long as they like.
    static constexpr double QuietSecondsAtMost = 60.0;
    static constexpr double LookEverySeconds = 1.0;

    explicit StallGuard(Engine::World& world);
    ~StallGuard();
    StallGuard(const StallGuard&) = delete;
    StallGuard& operator=(const StallGuard&) = delete;

    // Call after each frame. "" while the game goes on; once it has stalled, what it stalled in,
    // once: not again until something moves on.
    std::string AfterFrame(Engine::World& world);

private:
    struct Moment {
        Engine::ObjectId window;
        GamePhase phase = GamePhase::RoundStart;
        int round = 0;
        bool operator==(const Moment&) const = default;
    };
    Moment Now(Engine::World& world);
    GameController* Controller(Engine::World& world);
    std::string Describe(Engine::World& world, const Moment& moment);
    void Restart(double now);

    Engine::World& _world;
    Engine::EventToken _loaded;
    // Scene loads so far, and the one the controller was last looked for in.
    int _loads = 0;
    int _controllerLoad = -1;
    Engine::Handle<GameController> _controller;
    ShownWindows<BaseModule::Windows::Window> _screen;
    Moment _last;
    double _quietSince = 0.0;
    double _nextLook = LookEverySeconds;
    bool _told = false;
};

}  // namespace Host
