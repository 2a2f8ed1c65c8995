#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/fight/FighterConfig.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/EnumNames.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

class GameController;

// One of the two boxers. It holds the round's zones, health and damage, drives its own state
// machine, resolves a punch that reaches it, and on death turns from an animated body into a
// thrown ragdoll for good.
class Fighter : public Engine::ComponentOf<Fighter> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("config", config);
        v.Field("animator", animator);
        v.Field("throwForce", throwForce);
    }

    template <class V>
    void Needs(V& v) {
        v.InParents(_gameController);
        v.Set("config", config);
        v.Playing("animator", animator);
    }

    enum class PunchZone : std::int32_t { Head = 0, Chest = 1, Groin = 2 };
    enum class PunchResult : std::int32_t { Hit = 0, Block = 1 };
    friend constexpr auto EnumNamesOf(PunchZone) {
        return Engine::EnumTable<PunchZone, 3>{"Fighter::PunchZone",
                                               {{{PunchZone::Head, "Head"},
                                                 {PunchZone::Chest, "Chest"},
                                                 {PunchZone::Groin, "Groin"}}}};
    }
    friend constexpr auto EnumNamesOf(PunchResult) {
        return Engine::EnumTable<PunchResult, 2>{
            "Fighter::PunchResult", {{{PunchResult::Hit, "Hit"}, {PunchResult::Block, "Block"}}}};
    }

    static constexpr std::string_view WinAnimationName = "Win";
    static constexpr std::string_view LooseAnimationName = "Loose";
    static constexpr std::string_view PlaySpeedPar = "PlaySpeed";

    std::vector<std::string> BindAnimator();

    std::shared_ptr<const FighterConfig> config;
    Engine::Handle<Engine::Animator> animator;
    Engine::Vector3 throwForce;

    PunchZone AttackZone() const { return _attackZone; }
    void SetAttackZone(PunchZone zone) { _attackZone = zone; }
    PunchZone BlockZone() const { return _blockZone; }
    void SetBlockZone(PunchZone zone) { _blockZone = zone; }
    std::int32_t Health() const { return _health; }
    std::int32_t Damage() const { return _damage; }
    bool IsPlayer() const { return _isPlayer; }
    void SetIsPlayer(bool isPlayer) { _isPlayer = isPlayer; }
    bool IsReady() const { return _isReady; }
    void SetIsReady(bool isReady) { _isReady = isReady; }
    bool IsAlive() const { return _health > 0; }
    // The body has gone limp (death, or the developer's S key): its state machine is off for good,
    // so this fighter can never fight again in this scene.
    bool IsRagdoll() const { return animator && !animator->Enabled(); }

    void StartFight();
    void StartRound();
    void StartAttack();
    void StartBlock();
    void ShowAttackAim(PunchZone attackZone);
    void ShowBlockShield();
    void TakeDamage(PunchZone attackZone, std::int32_t damage);
    void OnFightEnd();
    void ReadyToAction();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Called by the state machine's animation events.
    void Punch(int zone);
    void PunchStarted();
    void ReadyToHit();
    void ZoneIconShown();

    void OnFighterDead();
    void SetRigidbodiesKinematic(bool isEnabled);

    PunchZone _attackZone = PunchZone::Head;
    PunchZone _blockZone = PunchZone::Head;
    std::int32_t _health = 0;
    std::int32_t _damage = 0;
    bool _isPlayer = false;
    bool _isReady = false;
    Engine::Handle<GameController> _gameController;
    std::vector<Engine::Handle<Engine::Rigidbody>> _rigidBodies;
    Engine::Handle<Engine::Rigidbody> _mainRigidbody;

    // The names of the state machine, bound in the creation step.
    Engine::TriggerId _idleTrigger;
    Engine::TriggerId _attackTrigger;
    Engine::TriggerId _blockTrigger;
    Engine::TriggerId _takeHitTrigger;
    Engine::TriggerId _winTrigger;
    Engine::TriggerId _looseTrigger;
    Engine::TriggerId _showAttackAimTrigger;
    Engine::TriggerId _showBlockShieldTrigger;
    Engine::IntParameterId _zone;
    Engine::IntParameterId _zoneIcon;
    Engine::FloatParameterId _playSpeed;
};

std::string_view ToString(Fighter::PunchZone zone);
std::string_view ToString(Fighter::PunchResult result);
