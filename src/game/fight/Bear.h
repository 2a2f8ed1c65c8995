#pragma once

#include <string>
#include <vector>

#include "game/fight/GamePhase.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class GameController;

// The bear beside the ring: it idles at the start of each round, runs about while the opponent
// punches and is stunned when the player loses. It only watches the fight and never changes it.
class Bear : public Engine::ComponentOf<Bear> {
public:
    Bear() = default;

    template <class V>
    void Needs(V& v) {
        v.InScene(_gameController);
    }

    // The bear's machine is optional: without one that loads, it binds nothing and stands still.
    std::vector<std::string> BindAnimator();

protected:
    // Subscribes and never unsubscribes: the bear and the flow go with the same scene, and the
    // event skips a receiver that has been destroyed.
    void Awake() override;

private:
    void OnGamePhaseChanged(GamePhase phase);

    Engine::Handle<Engine::Animator> _animator;
    Engine::Handle<GameController> _gameController;
    Engine::TriggerId _idleTrigger;
    Engine::TriggerId _runTrigger;
    Engine::TriggerId _stunTrigger;
};
