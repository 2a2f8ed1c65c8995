/*
 * Connects the fight flow to the screen in both directions. Showing the window starts the fight;
 * the flow's events then update health, clouds, sounds and animator triggers, while zone buttons
 * send the player's choices back. The flow also waits on the animation: operations bound in
 * BindAnimator report that an animation stage has been reached, and the handlers pass that on to
 * the game controller. _showDamageText is the state that joins the two sides, deciding whether a
 * damage text plays between the cloud and the flow's next step.
 */
#include "game/screens/GameWindow.h"

#include <string>
#include <string_view>

#include "base/localization/LocalizationManager.h"
#include "base/tools/VibroController.h"
#include "base/windows/WindowsManager.h"
#include "game/fight/FightSound.h"
#include "game/fight/GameController.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/WindowType.h"
#include "platform/animation/AnimatorBinder.h"
#include "platform/core/SceneNeeds.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace {
constexpr float PlayerDamageTextX = -130.0f;
constexpr float EnemyDamageTextX = 135.0f;
// A buzz the player feels with the punch they take, short enough not to blur into the next.
constexpr std::int32_t HitTakenVibrationMilliseconds = 80;
// "ROUND {0}" in the English table: the round number is its value.
constexpr std::string_view RoundKey = "round";
}  // namespace

void GameWindow::OnWindowAwake() {
    Engine::LogBindingErrors(BindAnimator());
    Engine::FindNeeds(*this);

    // These subscriptions must be in place before Show starts the fight, or the opening events
    // would find no listener here.
    _gameController->onFightStart.Subscribe<&GameWindow::OnFightStart>(this);
    _gameController->onPhaseChanged.Subscribe<&GameWindow::OnPhaseChanged>(this);
    _gameController->onDamageTaken.Subscribe<&GameWindow::OnDamageTaken>(this);
    _gameController->onPunchResult.Subscribe<&GameWindow::OnPunchResult>(this);
    _gameController->onFightFinished.Subscribe<&GameWindow::OnFightFinished>(this);

    if (settingsButton) {
        settingsButton->onClick.Subscribe<&GameWindow::OnSettingsPressed>(this);
    }
    for (const ZoneButton& zone : attackZones) {
        // The zone is copied so that the lambda holds its own value and does not depend on the
        // list entry after the loop.
        const Fighter::PunchZone punchZone = zone.punchZone;
        // A lambda has no name to unsubscribe by, so its token is kept. Tokens are stored in zone
        // order, which lets OnWindowDestroy pair them with their buttons by index.
        _attackTokens.push_back(
            zone.button->onClick.Subscribe([this, punchZone] { OnAttackChosen(punchZone); }));
    }
    for (const ZoneButton& zone : blockZones) {
        const Fighter::PunchZone punchZone = zone.punchZone;
        _blockTokens.push_back(
            zone.button->onClick.Subscribe([this, punchZone] { OnBlockChosen(punchZone); }));
    }
}

std::vector<std::string> GameWindow::BindAnimator() {
    _animator = GetComponent<Engine::Animator>();
    Engine::AnimatorBinder bind(*this, _animator);
    _roundStartTrigger = bind.Trigger("RoundStart");
    _moveNextTrigger = bind.Trigger("MoveNext");
    _fightCloudTrigger = bind.Trigger("FightCloud");
    _showDamageTextTrigger = bind.Trigger("ShowDamageText");
    // These three callbacks are how the animation hands control back; a state that never raises
    // its operation leaves the matching call to the game controller unmade. The integer they
    // receive is ignored.
    bind.Operation("OnReadyToFight", [this](int) { OnReadyToFight(); });
    bind.Operation("OnFightCloudShown", [this](int) { OnFightCloudShown(); });
    bind.Operation("OnDamageTextShown", [this](int) { OnDamageTextShown(); });
    return bind.Errors();
}

void GameWindow::OnWindowDestroy() {
    // The flow may already be gone with its scene; its handle then reads as empty.
    if (_gameController) {
        _gameController->onFightStart.Unsubscribe<&GameWindow::OnFightStart>(this);
        _gameController->onPhaseChanged.Unsubscribe<&GameWindow::OnPhaseChanged>(this);
        _gameController->onDamageTaken.Unsubscribe<&GameWindow::OnDamageTaken>(this);
        _gameController->onPunchResult.Unsubscribe<&GameWindow::OnPunchResult>(this);
        _gameController->onFightFinished.Unsubscribe<&GameWindow::OnFightFinished>(this);
    }
    if (settingsButton) {
        settingsButton->onClick.Unsubscribe<&GameWindow::OnSettingsPressed>(this);
    }
    // The second bound covers a window destroyed before its subscriptions were made, when there
    // are fewer tokens than zones.
    for (std::size_t i = 0; i < attackZones.size() && i < _attackTokens.size(); ++i) {
        if (attackZones[i].button) {
            attackZones[i].button->onClick.Unsubscribe(_attackTokens[i]);
        }
    }
    for (std::size_t i = 0; i < blockZones.size() && i < _blockTokens.size(); ++i) {
        if (blockZones[i].button) {
            blockZones[i].button->onClick.Unsubscribe(_blockTokens[i]);
        }
    }
    _attackTokens.clear();
    _blockTokens.clear();
}

void GameWindow::Show(const std::any&) {
    _gameController->StartFight();
}

void GameWindow::OnFightStart(Fighter& player, Fighter& enemy) {
    // Kept so that OnDamageTaken can tell by identity whose health changed, which means this event
    // has to come before any damage.
    _fighterPlayer = Engine::Handle<Fighter>(player);
    SetUpHealth(playerHealth, player);
    SetUpHealth(enemyHealth, enemy);
    playerHealth.progressBar->UpdateFinished.Subscribe<&GameWindow::OnPlayerBarFinished>(this);
    enemyHealth.progressBar->UpdateFinished.Subscribe<&GameWindow::OnEnemyBarFinished>(this);
}

void GameWindow::SetUpHealth(FighterHealth& health, const Fighter& fighter) {
    health.textValue->SetText(std::to_string(fighter.Health()));
    const auto startHealth = static_cast<float>(fighter.Health());
    health.progressBar->Init(startHealth, startHealth);
    health.progressBar->SetUpdateSpeed(static_cast<float>(HealthBarUpdateSpeed));
}

void GameWindow::OnPlayerBarFinished() {
    playerHealth.progressBarBackground->SetColor(healthBlackBackground);
}

void GameWindow::OnEnemyBarFinished() {
    enemyHealth.progressBarBackground->SetColor(healthBlackBackground);
}

void GameWindow::OnPhaseChanged(GamePhase phase) {
    // Settings can be pressed only while the player is choosing, so the button is refreshed on
    // every phase change, before the phase's own work.
    if (settingsButton) {
        settingsButton->SetInteractable(WaitsForChoice());
    }
    switch (phase) {
        case GamePhase::RoundStart: {
            const std::string round =
                BaseModule::Localization::LocalizationManager::GetLocalizedValue(
                    RoundKey, {_gameController->RoundNumber()});
            roundNumberAnnouce->SetText(round);
            roundNumberStatic->SetText(round);
            _animator->SetTrigger(_roundStartTrigger);
            PlayFightSound(GetWorld(), FightSound::Bell);
            break;
        }
        // One trigger serves all three phases, so the animator's current state decides where it
        // leads; firing it an extra time could put the screen out of step with the flow.
        case GamePhase::ChooseAttack:
        case GamePhase::ChooseBlock:
        case GamePhase::FightAttack:
            _animator->SetTrigger(_moveNextTrigger);
            break;
        // No trigger is fired for these phases here; the cloud is set off by OnPunchResult and the
        // result window by OnFightFinished.
        case GamePhase::FightBlock:
        case GamePhase::RoundResult:
        case GamePhase::FightResult:
            break;
    }
}

void GameWindow::OnPunchResult(Fighter&, Fighter::PunchResult result) {
    // Both clouds are set on every punch, so the one left from the previous punch is hidden before
    // the trigger shows the new one.
    hitCloud->SetActive(result == Fighter::PunchResult::Hit);
    blockCloud->SetActive(result == Fighter::PunchResult::Block);
    _animator->SetTrigger(_fightCloudTrigger);
    PlayFightSound(GetWorld(),
                   result == Fighter::PunchResult::Hit ? FightSound::Hit : FightSound::Block);
}

void GameWindow::OnDamageTaken(Fighter& fighter, std::int32_t damage) {
    const bool isPlayer = &fighter == _fighterPlayer.Get();
    FighterHealth& health = isPlayer ? playerHealth : enemyHealth;
    health.textValue->SetText(std::to_string(fighter.Health()));
    // Damage arrives as a positive amount and is negated to shrink the bar: 15 damage becomes an
    // increment of -15. The second argument is true only while the fighter still has health.
    health.progressBar->IncrementProgress(static_cast<float>(-damage), fighter.Health() > 0);
    // The red stays until the bar reports that it has finished moving, when OnPlayerBarFinished or
    // OnEnemyBarFinished turns it black again.
    health.progressBarBackground->SetColor(healthRedBackground);

    damageText->SetText("-" + std::to_string(damage));
    const Engine::Vector2 position = damageTextTransform->AnchoredPosition();
    // One text serves both fighters: only x changes sides, and y keeps its current value.
    damageTextTransform->SetAnchoredPosition(
        {fighter.IsPlayer() ? PlayerDamageTextX : EnemyDamageTextX, position.y});
    // A survivor's damage text is requested here and played once the cloud has been shown. A
    // knockout leaves the flag as it is and sounds at once.
    if (fighter.Health() >= 1) {
        _showDamageText = true;
    } else {
        PlayFightSound(GetWorld(), FightSound::Knockout);
    }
    if (isPlayer) {
        BaseModule::Tools::VibroController::Vibrate(HitTakenVibrationMilliseconds);
    }
}

void GameWindow::OnReadyToFight() {
    _gameController->OnReadyToFight();
}

void GameWindow::OnFightCloudShown() {
    // Only one branch runs: either the damage text is started and OnDamageTextShown reports to the
    // flow later, or the flow is told now. Doing both would report twice for a single punch.
    if (_showDamageText) {
        _animator->SetTrigger(_showDamageTextTrigger);
    } else {
        _gameController->OnUIReadyToAction();
    }
}

void GameWindow::OnDamageTextShown() {
    // Cleared before the flow moves on, so that a following blocked punch does not replay the old
    // damage text, and so that a flag set during the call below is not lost.
    _showDamageText = false;
    _gameController->OnUIReadyToAction();
}

void GameWindow::OnFightFinished() {
    // The box must hold exactly FightResultWindow::Parameters, since the result window's any_cast
    // accepts no other type.
    OpenWindow(ToId(WindowType::FightResult),
               std::any(FightResultWindow::Parameters{_gameController->IsPlayerWin()}));
}

// The animation takes a panel out of reach only in the late step of the frame in which its phase
// ended, so a second finger released on the same panel in that frame would still reach it and
// push the flow a phase further. A press counts only while its panel's phase is current.
void GameWindow::OnAttackChosen(Fighter::PunchZone zone) {
    if (_gameController->ActivePhase() == GamePhase::ChooseAttack) {
        _gameController->SetPlayerAttack(zone);
    }
}

void GameWindow::OnBlockChosen(Fighter::PunchZone zone) {
    if (_gameController->ActivePhase() == GamePhase::ChooseBlock) {
        _gameController->SetPlayerBlock(zone);
    }
}

bool GameWindow::WaitsForChoice() const {
    const GamePhase phase = _gameController->ActivePhase();
    return phase == GamePhase::ChooseAttack || phase == GamePhase::ChooseBlock;
}

void GameWindow::OnSettingsPressed() {
    // The phase is checked again at the press itself, and a settings window that is already open
    // is not opened twice. Without a windows manager only the phase decides.
    if (!WaitsForChoice() ||
        (windowsManager && windowsManager->GetOpennedWindow(ToId(WindowType::Settings)))) {
        return;
    }
    OpenWindow(ToId(WindowType::Settings));
}
