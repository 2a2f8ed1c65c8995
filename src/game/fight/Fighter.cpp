#include "game/fight/Fighter.h"

#include <algorithm>

#include "game/fight/GameController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
constexpr std::string_view DeveloperFighterName = "Pers2_ragdoll";
}

void Fighter::Awake() {
    _gameController = GetComponentInParent<GameController>();
    _rigidBodies = Owner().GetComponentsInChildren<Engine::Rigidbody>(false);
    _mainRigidbody =
        _rigidBodies.empty() ? Engine::Handle<Engine::Rigidbody>() : _rigidBodies.front();
    if (animator) {
        const Engine::Handle<Engine::Component> self(this);
        animator->RegisterOperation("Punch", self, [this](int zone) { Punch(zone); });
        animator->RegisterOperation("PunchStarted", self, [this](int) { PunchStarted(); });
        animator->RegisterOperation("ReadyToHit", self, [this](int) { ReadyToHit(); });
        animator->RegisterOperation("ZoneIconShown", self, [this](int) { ZoneIconShown(); });
    }
}

void Fighter::Start() {
    SetRigidbodiesKinematic(true);
}

void Fighter::Update() {
    const Engine::Input& input = GetWorld().GetInput();
    if (input.GetKeyDown(Engine::Key::S) && Name() == DeveloperFighterName) {
        OnFighterDead();
    }
    if (input.GetKeyDown(Engine::Key::R) && Name() == DeveloperFighterName) {
        GetWorld().LoadScene(0);
    }
}

void Fighter::StartFight() {
    _health = config->health;
    _damage = config->damage;
}

void Fighter::StartRound() {
    animator->SetTrigger("Idle");
}

void Fighter::StartAttack() {
    _isReady = false;
    animator->SetInteger("Zone", static_cast<int>(_attackZone));
    animator->SetTrigger("Attack");
}

void Fighter::StartBlock() {
    _isReady = false;
    animator->SetInteger("Zone", static_cast<int>(_blockZone));
    animator->SetTrigger("Block");
}

void Fighter::ShowAttackAim(PunchZone attackZone) {
    animator->SetInteger("ZoneIcon", static_cast<int>(attackZone));
    animator->SetTrigger("ShowAttackAim");
}

void Fighter::ShowBlockShield() {
    animator->SetInteger("ZoneIcon", static_cast<int>(_blockZone));
    animator->SetTrigger("ShowBlockShield");
}

void Fighter::TakeDamage(PunchZone attackZone, std::int32_t damage) {
    if (attackZone == _blockZone) {
        _gameController->OnPunchResult(*this, PunchResult::Block);
        animator->SetTrigger("Idle");
        return;
    }
    _health = std::max(_health - damage, 0);
    _gameController->OnPunchResult(*this, PunchResult::Hit);
    _gameController->OnDamageTaken(*this, damage);
    if (_health <= 0) {
        OnFighterDead();
        _gameController->OnFighterDead(*this);
        return;
    }
    _isReady = false;
    animator->SetInteger("Zone", static_cast<int>(attackZone));
    animator->SetTrigger("TakeHit");
}

void Fighter::OnFightEnd() {
    animator->SetTrigger(_health > 0 ? WinAnimationName : LooseAnimationName);
}

void Fighter::ReadyToAction() {
    _isReady = true;
    _gameController->OnFighterReady(*this);
}

void Fighter::Punch(int zone) {
    _gameController->FighterPunch(*this, static_cast<PunchZone>(zone));
}

void Fighter::PunchStarted() {
    animator->SetFloat(PlaySpeedPar, 0.5f);
}

void Fighter::ReadyToHit() {
    animator->SetFloat(PlaySpeedPar, 1.0f);
}

void Fighter::ZoneIconShown() {
    _gameController->TriggerNextPhase();
}

void Fighter::OnFighterDead() {
    SetRigidbodiesKinematic(false);
    if (_isPlayer) {
        throwForce.x = -throwForce.x;
    }
    if (_mainRigidbody) {
        _mainRigidbody->AddForce(throwForce, Engine::ForceMode::Impulse);
    }
}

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
    return "Unknown";
}

std::string_view ToString(Fighter::PunchResult result) {
    return result == Fighter::PunchResult::Hit ? "Hit" : "Block";
}
