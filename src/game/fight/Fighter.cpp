/*
 * Runs one boxer by setting animator parameters and triggers, and by answering animation events
 * that lead back to the controller. An attack sets its zone and fires a trigger; the Punch event
 * then hands the blow to the controller, and TakeDamage on the fighter it reaches compares zones
 * and reports the result. StartFight has to come first, since health is 0 until it copies the
 * config. Death hands the body from the animator to physics.
 */
#include "game/fight/Fighter.h"

#include <algorithm>

#include "game/fight/GameController.h"
#include "game/scenes/MainScene.h"
#include "platform/animation/AnimatorBinder.h"
#include "platform/core/SceneNeeds.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
constexpr std::string_view DeveloperFighterName = "Pers2_ragdoll";
}

void Fighter::Awake() {
    Engine::FindNeeds(*this);
    _rigidBodies = Owner().GetComponentsInChildren<Engine::Rigidbody>(false);
    // The first rigidbody found takes the throw on death; with none, the handle stays empty and
    // the throw is skipped.
    _mainRigidbody =
        _rigidBodies.empty() ? Engine::Handle<Engine::Rigidbody>() : _rigidBodies.front();
    Engine::LogBindingErrors(BindAnimator());
}

std::vector<std::string> Fighter::BindAnimator() {
    Engine::AnimatorBinder bind(*this, animator);
    _idleTrigger = bind.Trigger("Idle");
    _attackTrigger = bind.Trigger("Attack");
    _blockTrigger = bind.Trigger("Block");
    _takeHitTrigger = bind.Trigger("TakeHit");
    _winTrigger = bind.Trigger(WinAnimationName);
    _looseTrigger = bind.Trigger(LooseAnimationName);
    _showAttackAimTrigger = bind.Trigger("ShowAttackAim");
    _showBlockShieldTrigger = bind.Trigger("ShowBlockShield");
    _zone = bind.Int("Zone");
    _zoneIcon = bind.Int("ZoneIcon");
    _playSpeed = bind.Float(PlaySpeedPar);
    // Animation events reach the fighter through these names; only Punch uses the integer they
    // carry.
    bind.Operation("Punch", [this](int zone) { Punch(zone); });
    bind.Operation("PunchStarted", [this](int) { PunchStarted(); });
    bind.Operation("ReadyToHit", [this](int) { ReadyToHit(); });
    bind.Operation("ZoneIconShown", [this](int) { ZoneIconShown(); });
    return bind.Errors();
}

void Fighter::Start() {
    SetRigidbodiesKinematic(true);
}

void Fighter::Update() {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(Engine::Key::S) && Name() == DeveloperFighterName) {
        // Unlike a lethal punch, this leaves health as it is and tells the controller nothing.
        OnFighterDead();
    }
    if (input.GetKeyDown(Engine::Key::R) && Name() == DeveloperFighterName) {
        GetWorld().LoadScene(MainScene::BuildIndex);
    }
}

void Fighter::StartFight() {
    _health = config->health;
    _damage = config->damage;
}

void Fighter::StartRound() {
    animator->SetTrigger(_idleTrigger);
}

void Fighter::StartAttack() {
    _isReady = false;
    // The zone goes in before the trigger, so that the state machine never reacts to the trigger
    // with the previous zone.
    animator->SetInteger(_zone, static_cast<int>(_attackZone));
    animator->SetTrigger(_attackTrigger);
}

void Fighter::StartBlock() {
    _isReady = false;
    animator->SetInteger(_zone, static_cast<int>(_blockZone));
    animator->SetTrigger(_blockTrigger);
}

void Fighter::ShowAttackAim(PunchZone attackZone) {
    animator->SetInteger(_zoneIcon, static_cast<int>(attackZone));
    animator->SetTrigger(_showAttackAimTrigger);
}

void Fighter::ShowBlockShield() {
    animator->SetInteger(_zoneIcon, static_cast<int>(_blockZone));
    animator->SetTrigger(_showBlockShieldTrigger);
}

void Fighter::TakeDamage(PunchZone attackZone, std::int32_t damage) {
    // A punch into the guarded zone costs no health and leaves readiness unchanged.
    if (attackZone == _blockZone) {
        _gameController->OnPunchResult(*this, PunchResult::Block);
        animator->SetTrigger(_idleTrigger);
        return;
    }
    // Clamped at zero, so 10 health less 15 damage gives 0, not -5. It drops before the reports
    // below, so the controller can already read the new value.
    _health = std::max(_health - damage, 0);
    _gameController->OnPunchResult(*this, PunchResult::Hit);
    _gameController->OnDamageTaken(*this, damage);
    if (_health <= 0) {
        // The body goes limp before the controller hears of the death. The return skips the
        // take-hit trigger, as the animator is off by then.
        OnFighterDead();
        _gameController->OnFighterDead(*this);
        return;
    }
    _isReady = false;
    animator->SetInteger(_zone, static_cast<int>(attackZone));
    animator->SetTrigger(_takeHitTrigger);
}

void Fighter::OnFightEnd() {
    animator->SetTrigger(_health > 0 ? _winTrigger : _looseTrigger);
}

void Fighter::ReadyToAction() {
    _isReady = true;
    _gameController->OnFighterReady(*this);
}

void Fighter::Punch(int zone) {
    _gameController->FighterPunch(*this, static_cast<PunchZone>(zone));
}

void Fighter::PunchStarted() {
    // Half speed lasts until the ReadyToHit event puts the parameter back to 1.
    animator->SetFloat(_playSpeed, 0.5f);
}

void Fighter::ReadyToHit() {
    animator->SetFloat(_playSpeed, 1.0f);
}

void Fighter::ZoneIconShown() {
    _gameController->TriggerNextPhase();
}

void Fighter::OnFighterDead() {
    // The bodies leave kinematic mode before the push, because a kinematic body does not respond
    // to forces.
    SetRigidbodiesKinematic(false);
    if (_isPlayer) {
        throwForce.x = -throwForce.x;
    }
    if (_mainRigidbody) {
        _mainRigidbody->AddForce(throwForce, Engine::ForceMode::Impulse);
    }
}

// Animator and physics take turns: true lets the animator pose the bodies, false switches it off
// and lets them fall.
void Fighter::SetRigidbodiesKinematic(bool isEnabled) {
    animator->SetEnabled(isEnabled);
    for (const auto& body : _rigidBodies) {
        if (body) {
            body->SetKinematic(isEnabled);
        }
    }
}

std::string_view ToString(Fighter::PunchZone zone) {
    switch (zone) {
        case Fighter::PunchZone::Head:
            return "Head";
        case Fighter::PunchZone::Chest:
            return "Chest";
        case Fighter::PunchZone::Groin:
            return "Groin";
    }
    // Reached only by a number outside the three zones, such as 3 cast to a PunchZone.
    return "Unknown";
}

std::string_view ToString(Fighter::PunchResult result) {
    return result == Fighter::PunchResult::Hit ? "Hit" : "Block";
}
