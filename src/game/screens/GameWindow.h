#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/tools/ui/ProgressBar.h"
#include "base/windows/Window.h"
#include "game/fight/Fighter.h"
#include "game/fight/GamePhase.h"
#include "game/screens/WindowType.h"
#include "platform/animation/Animator.h"
#include "platform/core/Event.h"
#include "platform/core/SceneNeeds.h"
#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

class GameController;

// The fight screen. It starts the fight when shown, shows health, rounds and the zone buttons,
// and paces the fight: it answers the flow's events with animations of its own, and only when
// those have played does it tell the flow to go on.
class GameWindow : public Engine::ComponentOf<GameWindow, BaseModule::Windows::Window> {
public:
    template <class V>
    void Fields(V& v) {
        v.Field("roundNumberAnnouce", roundNumberAnnouce);
        v.Field("roundNumberStatic", roundNumberStatic);
        v.Field("attackZones", attackZones);
        v.Field("blockZones", blockZones);
        v.Field("playerHealth", playerHealth);
        v.Field("enemyHealth", enemyHealth);
        v.Field("healthBlackBackground", healthBlackBackground);
        v.Field("healthRedBackground", healthRedBackground);
        v.Field("hitCloud", hitCloud);
        v.Field("blockCloud", blockCloud);
        v.Field("damageText", damageText);
        v.Field("damageTextTransform", damageTextTransform);
        v.Field("settingsButton", settingsButton);
    }

    struct ZoneButton {
        Fighter::PunchZone punchZone = Fighter::PunchZone::Head;
        Engine::Handle<Engine::UI::Button> button;

        template <class V>
        void Fields(V& v) {
            v.Field("punchZone", punchZone);
            v.Field("button", button);
        }
        template <class V>
        void Needs(V& v) {
            v.Set("button", button);
        }
    };

    struct FighterHealth {
        Engine::Handle<Engine::UI::TextLabel> textValue;
        Engine::Handle<BaseModule::Tools::UI::ProgressBar> progressBar;
        Engine::Handle<Engine::UI::Image> progressBarBackground;

        template <class V>
        void Fields(V& v) {
            v.Field("textValue", textValue);
            v.Field("progressBar", progressBar);
            v.Field("progressBarBackground", progressBarBackground);
        }
        template <class V>
        void Needs(V& v) {
            v.Set("textValue", textValue);
            v.Set("progressBar", progressBar);
            v.Set("progressBarBackground", progressBarBackground);
        }
    };

    // The flow it paces and everything it shows are followed without a second look.
    template <class V>
    void Needs(V& v) {
        v.InScene(_gameController);
        v.InScene(Engine::Present<Engine::UI::EventSystem>{});
        v.Playing(nullptr, GetComponent<Engine::Animator>());
        v.Set("roundNumberAnnouce", roundNumberAnnouce);
        v.Set("roundNumberStatic", roundNumberStatic);
        v.Records("attackZones", attackZones);
        v.Records("blockZones", blockZones);
        v.Record("playerHealth", playerHealth);
        v.Record("enemyHealth", enemyHealth);
        v.Set("hitCloud", hitCloud);
        v.Set("blockCloud", blockCloud);
        v.Set("damageText", damageText);
        v.Set("damageTextTransform", damageTextTransform);
    }

    // The windows it opens: the result when the fight is over, the settings from the gear.
    static constexpr std::array OpensWindows{ToId(WindowType::FightResult),
                                             ToId(WindowType::Settings)};

    static constexpr std::int32_t HealthBarUpdateSpeed = 75;

    Engine::Handle<Engine::UI::TextLabel> roundNumberAnnouce;
    Engine::Handle<Engine::UI::TextLabel> roundNumberStatic;
    std::vector<ZoneButton> attackZones;
    std::vector<ZoneButton> blockZones;
    FighterHealth playerHealth;
    FighterHealth enemyHealth;
    Engine::Color healthBlackBackground = Engine::Color::Black();
    Engine::Color healthRedBackground{0.8f, 0.1f, 0.1f, 1.0f};
    Engine::Handle<Engine::SceneObject> hitCloud;
    Engine::Handle<Engine::SceneObject> blockCloud;
    Engine::Handle<Engine::UI::TextLabel> damageText;
    Engine::Handle<Engine::UI::RectTransform> damageTextTransform;
    // The gear: opens the settings over the fight while the player is choosing a zone, and only
    // then, so that nothing of the fight goes on beneath it.
    Engine::Handle<Engine::UI::Button> settingsButton;

    void Show(const std::any& parameters) override;
    std::vector<std::string> BindAnimator();

protected:
    void OnWindowAwake() override;
    void OnWindowDestroy() override;

private:
    void OnFightStart(Fighter& player, Fighter& enemy);
    void OnPhaseChanged(GamePhase phase);
    void OnDamageTaken(Fighter& fighter, std::int32_t damage);
    void OnPunchResult(Fighter& fighter, Fighter::PunchResult result);
    void OnFightFinished();

    // Animation events.
    void OnReadyToFight();
    void OnFightCloudShown();
    void OnDamageTextShown();

    void OnAttackChosen(Fighter::PunchZone zone);
    void OnBlockChosen(Fighter::PunchZone zone);
    void OnSettingsPressed();
    bool WaitsForChoice() const;

    void SetUpHealth(FighterHealth& health, const Fighter& fighter);
    void OnPlayerBarFinished();
    void OnEnemyBarFinished();

    Engine::Handle<GameController> _gameController;
    Engine::Handle<Engine::Animator> _animator;
    Engine::TriggerId _roundStartTrigger;
    Engine::TriggerId _moveNextTrigger;
    Engine::TriggerId _fightCloudTrigger;
    Engine::TriggerId _showDamageTextTrigger;
    Engine::Handle<Fighter> _fighterPlayer;
    bool _showDamageText = false;
    // The click callbacks added at run time, one per zone button, to take off again.
    std::vector<Engine::EventToken> _attackTokens;
    std::vector<Engine::EventToken> _blockTokens;
};
