/*
 * Declares the component that picks zones for the opponent's fighter. Its two setters work through
 * handles that Needs describes and Awake has filled, so neither may be called before Awake.
 */
#pragma once

#include "platform/core/Component.h"

class Fighter;
class GameController;

// The computer opponent's zones: a fixed rule by round number, nothing random.
class FighterController : public Engine::ComponentOf<FighterController> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("fighterEnemyContainer", fighterEnemyContainer);
    }

    template <class V>
    void Needs(V& v) {
        v.InScene(_gameController);
        // The fighter is looked for under the container, so that field must be set in the scene.
        v.Below("fighterEnemyContainer", fighterEnemyContainer, _fighterEnemy);
    }

    Engine::Handle<Engine::SceneObject> fighterEnemyContainer;

    void SetRandomAttack();
    void SetRandomBlock();

protected:
    void Awake() override;

private:
    Engine::Handle<GameController> _gameController;
    Engine::Handle<Fighter> _fighterEnemy;
};
