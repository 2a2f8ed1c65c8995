/*
 * Builds the templates of three windows in code: the licence, the fight's display and the result.
 * License, Game and FightResult hand world.Template a name and a builder, which stretches the
 * root, creates the elements with their localization keys, and last adds the window component and
 * gives it handles to them. The helpers before them make the pieces that occur more than once.
 * Texts written here are what the template itself holds; the keys lead to the localized ones.
 */
#include "game/scenes/WindowTemplates.h"

#include <array>

#include "base/localization/LocalizedButton.h"
#include "base/localization/LocalizedText.h"
#include "base/tools/ui/ProgressBar.h"
#include "base/tools/ui/UIClickHandler.h"
#include "game/fight/DebugEnvironmentDoubleClicker.h"
#include "game/scenes/CoreAssets.h"
#include "game/scenes/UiBuilder.h"
#include "game/screens/AnimatedElement.h"
#include "game/screens/FightResultWindow.h"
#include "game/screens/GameWindow.h"
#include "game/screens/LicenseWindow.h"
#include "game/screens/WindowType.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace WindowTemplates {
namespace {

using Engine::Color;
using UiBuilder::Place;
using Zone = Fighter::PunchZone;

constexpr Color Backdrop{0.05f, 0.06f, 0.1f, 0.92f};
constexpr Color Accent{0.85f, 0.25f, 0.15f, 1.0f};
constexpr Color Calm{0.2f, 0.35f, 0.7f, 1.0f};
constexpr Color Grass{0.2f, 0.6f, 0.25f, 1.0f};
// One zone to hit or guard: the text is both the button's built-in caption and its object's name,
// the key finds the translation.
struct ZoneCaption {
    Zone zone;
    const char* text;
    const char* key;
};
// The order of the entries is the order of the buttons from left to right.
constexpr std::array<ZoneCaption, 3> Zones{{{Zone::Head, "HEAD", "zone_head"},
                                            {Zone::Chest, "CHEST", "zone_chest"},
                                            {Zone::Groin, "GROIN", "zone_groin"}}};

// The label follows the localization table from the moment a copy of the template wakes; the
// template keeps the text it was built with.
void Localize(Engine::UI::TextLabel& label, const char* key, bool upperCase) {
    label.Owner().AddComponent<BaseModule::Localization::LocalizedText>(key, upperCase);
}

// The control must have a child named "Caption" with a text label, as those made by ButtonBox and
// ToggleBox do; nothing else may be passed in.
Engine::UI::TextLabel& CaptionOf(const Engine::Component& control) {
    return *control.Owner().Find("Caption")->GetComponent<Engine::UI::TextLabel>();
}

// The template supplies the root, so it is stretched here instead of being made by FullPanel; the
// anchors and the zero size delta make it cover its parent.
Engine::SceneObject& WindowRoot(Engine::SceneObject& root) {
    auto& rect = Engine::UI::RectTransform::Of(root);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return root;
}

// Gives the element a handle to the animator and the name of the channel it follows. Several
// elements may name one channel, as the three on "panel" in the result window do.
AnimatedElement& Animated(Engine::SceneObject& element, Engine::Animator& animator,
                          const char* channel) {
    auto& animated = element.AddComponent<AnimatedElement>();
    animated.animator = Engine::Handle<Engine::Animator>(animator);
    animated.channel = channel;
    return animated;
}

// The x does two jobs: it places the panel and picks the side the bar fills from. At a width of
// 320 the player's -180 spans -340 to -20 from the centre and the rival's 180 spans 20 to 340,
// which leaves 40 between them.
GameWindow::FighterHealth HealthDisplay(Engine::World& world, Engine::SceneObject& parent,
                                        const char* name, float x, const char* caption,
                                        const char* captionKey) {
    Engine::SceneObject& panel =
        UiBuilder::Element(world, parent, name, {{0.5f, 1.0f}, {x, -90.0f}, {320.0f, 110.0f}});
    Localize(UiBuilder::Label(world, panel, "Name", {{0.5f, 1.0f}, {0.0f, -18.0f}, {320.0f, 36.0f}},
                              caption, 26),
             captionKey, false);
    Engine::UI::Image& background =
        UiBuilder::Box(world, panel, "BarBackground",
                       {{0.5f, 0.5f}, {0.0f, -8.0f}, {300.0f, 34.0f}}, Color::Black());
    // A fill of 292 x 26 inside a background of 300 x 34 leaves a border of 4 on each side.
    Engine::UI::Image& fill = UiBuilder::Box(world, background.Owner(), "Fill",
                                             {{0.5f, 0.5f}, {}, {292.0f, 26.0f}}, Grass);
    fill.SetType(Engine::UI::ImageType::Filled);
    // The player's bar fills from the left and the rival's from the right, so both shrink towards
    // the outer edge of the screen as health is lost.
    fill.SetFillOrigin(x < 0.0f ? Engine::UI::FillOrigin::Left : Engine::UI::FillOrigin::Right);
    Engine::UI::TextLabel& number = UiBuilder::Label(
        world, panel, "Health", {{0.5f, 0.0f}, {0.0f, 14.0f}, {320.0f, 30.0f}}, "0", 26);
    auto& bar = background.Owner().AddComponent<BaseModule::Tools::UI::ProgressBar>();
    bar.SetBackground(Engine::Handle<Engine::UI::Image>(background));
    bar.SetProgressBarImage(Engine::Handle<Engine::UI::Image>(fill));
    // The background is returned beside the bar that already holds it, so that the window can
    // reach the image directly.
    return {Engine::Handle<Engine::UI::TextLabel>(number),
            Engine::Handle<BaseModule::Tools::UI::ProgressBar>(bar),
            Engine::Handle<Engine::UI::Image>(background)};
}

// Serves for both the punch and the guard. The two panels get the same rectangle, 40 to 300 above
// the bottom edge, so it is left to their separate animation channels to keep them apart.
std::vector<GameWindow::ZoneButton> ZonePanel(Engine::World& world, Engine::SceneObject& parent,
                                              const char* name, const char* title,
                                              const char* titleKey, Color color,
                                              Engine::Animator& animator, const char* channel) {
    Engine::SceneObject& panel =
        UiBuilder::Element(world, parent, name, {{0.5f, 0.0f}, {0.0f, 170.0f}, {680.0f, 260.0f}});
    UiBuilder::Box(world, panel, "Backdrop", {{0.5f, 0.5f}, {}, {680.0f, 260.0f}}, Backdrop)
        .SetRaycastTarget(false);
    Localize(UiBuilder::Label(world, panel, "Title",
                              {{0.5f, 1.0f}, {0.0f, -30.0f}, {680.0f, 50.0f}}, title, 34),
             titleKey, false);
    std::vector<GameWindow::ZoneButton> buttons;
    // Buttons 200 wide at a step of 220 have their centres at -220, 0 and 220. That leaves 20
    // between them and 20 from the outer edge at 320 to the panel's at 340; a fourth zone would
    // need other sizes, as its centre would fall at 440.
    float x = -220.0f;
    for (const ZoneCaption& caption : Zones) {
        Engine::UI::Button& button = UiBuilder::ButtonBox(
            world, panel, caption.text, {{0.5f, 0.5f}, {x, -25.0f}, {200.0f, 130.0f}}, caption.text,
            color);
        Localize(CaptionOf(button), caption.key, false);
        buttons.push_back({caption.zone, Engine::Handle<Engine::UI::Button>(button)});
        x += 220.0f;
    }
    Animated(panel, animator, channel);
    return buttons;
}

}  // namespace

// Consent starts as not given, and three things have to agree on it: the toggle is off, the play
// button cannot be pressed, and its caption has the inactive colour.
Engine::SceneObject& License(Engine::World& world) {
    return world.Template("LicenseWindow", [&world](Engine::SceneObject& root) {
        WindowRoot(root);
        UiBuilder::Box(world, root, "Backdrop", {{0.5f, 0.5f}, {}, {720.0f, 1280.0f}}, Backdrop);
        Localize(
            UiBuilder::Label(world, root, "Title", {{0.5f, 1.0f}, {0.0f, -220.0f}, {700.0f, 80.0f}},
                             "USER AGREEMENT", 36),
            "license_title", true);
        Localize(UiBuilder::Label(
                     world, root, "Text", {{0.5f, 0.5f}, {0.0f, 180.0f}, {640.0f, 200.0f}},
                     "Before the first fight, please read and accept the user agreement.", 28),
                 "license_text", false);
        auto& link = UiBuilder::Label(world, root, "AgreementLink",
                                      {{0.5f, 0.5f}, {0.0f, 40.0f}, {640.0f, 60.0f}},
                                      "Read the user agreement", 30, {0.45f, 0.7f, 1.0f, 1.0f});
        // Label turns the raycast off, so the link has to turn it on again for the click handler
        // on the same object to get its clicks.
        link.SetRaycastTarget(true);
        Localize(link, "license_link", false);
        auto& clickHandler = link.Owner().AddComponent<BaseModule::Tools::UI::UIClickHandler>();
        Engine::UI::Toggle& toggle = UiBuilder::ToggleBox(
            world, root, "ConsentToggle", {{0.5f, 0.5f}, {0.0f, -80.0f}, {560.0f, 64.0f}},
            "I accept the user agreement");
        // Sets the state without raising the toggle's change event, as nothing has been changed by
        // a person yet.
        toggle.SetIsOnWithoutNotify(false);
        Localize(CaptionOf(toggle), "license_accept", false);
        Engine::UI::Button& play =
            UiBuilder::ButtonBox(world, root, "PlayButton",
                                 {{0.5f, 0.0f}, {0.0f, 220.0f}, {400.0f, 120.0f}}, "PLAY", Accent);
        play.SetInteractable(false);
        Localize(CaptionOf(play), "play", true);
        play.Owner().AddComponent<BaseModule::Localization::LocalizedButton>();

        auto& window = root.AddComponent<LicenseWindow>();
        window.id = ToId(WindowType::License);
        window.playButton = Engine::Handle<Engine::UI::Button>(play);
        window.licenseToggle = Engine::Handle<Engine::UI::Toggle>(toggle);
        window.showLicenseAgreement =
            Engine::Handle<BaseModule::Tools::UI::UIClickHandler>(clickHandler);
        // The caption starts as the toggle leaves it: off.
        play.Owner().Find("Caption")->GetComponent<Engine::UI::TextLabel>()->SetColor(
            window.inactiveColor);
    });
}

Engine::SceneObject& Game(Engine::World& world) {
    return world.Template("GameWindow", [&world](Engine::SceneObject& root) {
        WindowRoot(root);
        // The animator is made before the elements because Animated needs it: the announcement,
        // both zone panels, the outcome and the damage text all follow this one.
        auto& animator =
            root.AddComponent<Engine::Animator>(Engine::AnimatorController::Load(CoreAssets::Hud));

        GameWindow::FighterHealth player =
            HealthDisplay(world, root, "PlayerHealth", -180.0f, "YOU", "fighter_player");
        GameWindow::FighterHealth enemy =
            HealthDisplay(world, root, "EnemyHealth", 180.0f, "RIVAL", "fighter_rival");
        auto& roundStatic = UiBuilder::Label(
            world, root, "RoundStatic", {{0.5f, 1.0f}, {0.0f, -190.0f}, {300.0f, 44.0f}}, "", 30);
        // The developer's switch of the surroundings: two clicks on the round number.
        roundStatic.SetRaycastTarget(true);
        roundStatic.Owner().AddComponent<DebugEnvironmentDoubleClicker>();
        auto& roundAnnounce = UiBuilder::Label(
            world, root, "RoundAnnounce", {{0.5f, 0.5f}, {0.0f, 260.0f}, {600.0f, 120.0f}}, "", 84);
        Animated(roundAnnounce.Owner(), animator, "roundAnnounce");

        std::vector<GameWindow::ZoneButton> attack =
            ZonePanel(world, root, "AttackZones", "CHOOSE YOUR PUNCH", "choose_punch", Accent,
                      animator, "attackPanel");
        std::vector<GameWindow::ZoneButton> guard =
            ZonePanel(world, root, "BlockZones", "CHOOSE YOUR GUARD", "choose_guard", Calm,
                      animator, "guardPanel");

        // Both clouds lie at the centre of this one parent, which carries the animation, so
        // whichever cloud is switched on moves in the same way.
        Engine::SceneObject& outcome = UiBuilder::Element(
            world, root, "Outcome", {{0.5f, 0.5f}, {0.0f, 120.0f}, {600.0f, 300.0f}});
        Animated(outcome, animator, "cloud");
        Engine::UI::Image& hit =
            UiBuilder::Box(world, outcome, "HitCloud", {{0.5f, 0.5f}, {}, {260.0f, 160.0f}},
                           {1.0f, 0.8f, 0.2f, 1.0f});
        Localize(UiBuilder::Label(world, hit.Owner(), "Caption",
                                  {{0.5f, 0.5f}, {}, {260.0f, 160.0f}}, "HIT!", 56, Color::Black()),
                 "hit", false);
        Engine::UI::Image& block =
            UiBuilder::Box(world, outcome, "BlockCloud", {{0.5f, 0.5f}, {}, {260.0f, 160.0f}},
                           {0.7f, 0.85f, 1.0f, 1.0f});
        Localize(
            UiBuilder::Label(world, block.Owner(), "Caption", {{0.5f, 0.5f}, {}, {260.0f, 160.0f}},
                             "BLOCK", 56, Color::Black()),
            "block", false);
        // Both clouds start switched off, so that neither shows in a fresh copy of the window.
        // Their images also let the pointer through, as their captions already do.
        for (Engine::UI::Image* cloud : {&hit, &block}) {
            cloud->SetRaycastTarget(false);
            cloud->Owner().SetActive(false);
        }
        auto& damage =
            UiBuilder::Label(world, root, "DamageText",
                             {{0.5f, 0.5f}, {135.0f, 330.0f}, {200.0f, 80.0f}}, "", 60, Accent);
        Animated(damage.Owner(), animator, "damageText");

        auto& window = root.AddComponent<GameWindow>();
        window.id = ToId(WindowType::Game);
        window.roundNumberAnnouce = Engine::Handle<Engine::UI::TextLabel>(roundAnnounce);
        window.roundNumberStatic = Engine::Handle<Engine::UI::TextLabel>(roundStatic);
        // The button lists are moved into the window, so attack and guard must not be used after
        // this.
        window.attackZones = std::move(attack);
        window.blockZones = std::move(guard);
        window.playerHealth = player;
        window.enemyHealth = enemy;
        // The two colours a bar's background can take; black is the one HealthDisplay builds it
        // with.
        window.healthBlackBackground = Color::Black();
        window.healthRedBackground = {0.75f, 0.05f, 0.05f, 1.0f};
        window.hitCloud = hit.Owner().Self();
        window.blockCloud = block.Owner().Self();
        window.damageText = Engine::Handle<Engine::UI::TextLabel>(damage);
        // The rectangle of the same object as damageText, kept as a handle of its own so that the
        // window need not look it up.
        window.damageTextTransform = damage.Owner().GetComponent<Engine::UI::RectTransform>();
    });
}

// The victory and defeat panels both fill the window, with title and continue button in the same
// places. Both are left active here; choosing between them is up to the window component, which
// gets both containers.
Engine::SceneObject& FightResult(Engine::World& world) {
    return world.Template("FightResultWindow", [&world](Engine::SceneObject& root) {
        WindowRoot(root);
        auto& animator = root.AddComponent<Engine::Animator>(
            Engine::AnimatorController::Load("animators/result.json"));
        UiBuilder::Box(world, root, "Backdrop", {{0.5f, 0.5f}, {}, {720.0f, 1280.0f}}, Backdrop);

        Engine::SceneObject& win = UiBuilder::FullPanel(world, root, "WinPanel");
        Localize(
            UiBuilder::Label(world, win, "Title", {{0.5f, 0.5f}, {0.0f, 260.0f}, {700.0f, 140.0f}},
                             "VICTORY", 80, {1.0f, 0.85f, 0.2f, 1.0f}),
            "victory", true);
        Engine::UI::Button& winContinue = UiBuilder::ButtonBox(
            world, win, "ContinueButton", {{0.5f, 0.5f}, {0.0f, -40.0f}, {420.0f, 120.0f}},
            "NEXT FIGHT", Grass);
        Localize(CaptionOf(winContinue), "next_fight", true);
        Animated(win, animator, "panel");

        Engine::SceneObject& loose = UiBuilder::FullPanel(world, root, "LoosePanel");
        Localize(UiBuilder::Label(world, loose, "Title",
                                  {{0.5f, 0.5f}, {0.0f, 260.0f}, {700.0f, 140.0f}}, "DEFEAT", 80,
                                  Accent),
                 "defeat", true);
        Engine::UI::Button& looseContinue = UiBuilder::ButtonBox(
            world, loose, "ContinueButton", {{0.5f, 0.5f}, {0.0f, -40.0f}, {420.0f, 120.0f}},
            "TRY AGAIN", Calm);
        Localize(CaptionOf(looseContinue), "try_again", true);
        Animated(loose, animator, "panel");

        // A child of the root and not of either panel, so hiding one of them does not hide it. It
        // names the same "panel" channel as they do and so follows the same animation.
        Engine::UI::Button& replay =
            UiBuilder::ButtonBox(world, root, "ReplayButton",
                                 {{0.5f, 0.0f}, {0.0f, 200.0f}, {300.0f, 100.0f}}, "REPLAY", Calm);
        Localize(CaptionOf(replay), "replay", true);
        Animated(replay.Owner(), animator, "panel");

        auto& window = root.AddComponent<FightResultWindow>();
        window.id = ToId(WindowType::FightResult);
        window.winContainer = win.Self();
        window.looseContainer = loose.Self();
        window.winContinueButton = Engine::Handle<Engine::UI::Button>(winContinue);
        window.looseContinueButton = Engine::Handle<Engine::UI::Button>(looseContinue);
        window.replayButton = Engine::Handle<Engine::UI::Button>(replay);
    });
}

}  // namespace WindowTemplates
