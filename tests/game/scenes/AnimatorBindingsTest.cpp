/*
 * Loads the main scene file under a template holder and runs the components' animator checks on
 * the result, first on the files as they are and then with one fault planted at a time. The base
 * fixture fills the component registry, reads the scene and offers a depth-first walk over all
 * template objects. The first test uses that walk to run each BindAnimator check itself. The
 * planted faults are made in memory: a changed animator text is parsed, swapped into the animators
 * that play that file, and the whole component check must then report the expected message first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/scenes/GameComponents.h"
#include "game/scenes/MainScene.h"
#include "platform/animation/Animator.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/scenes/ComponentChecks.h"
#include "platform/scenes/ComponentTypes.h"
#include "platform/scenes/SceneFile.h"
#include "support/CaseName.h"

// The names the game's components pass to the state machines, bound against the game's own
// animator files in scene 0 and its window templates, read as the start-up check reads them.
namespace {

class AnimatorBindingsTest : public ::testing::Test {
protected:
    // The registry is filled before the scene file is read, since the file refers to components by
    // type name. A failed assertion here keeps the test body from running on a half-loaded scene.
    void SetUp() override {
        FillComponentRegistry();
        // The scene is read beneath this empty template, which places its objects in the template
        // scene that ForEachObject walks.
        holder = &scratch.Template("bindings", [](Engine::SceneObject&) {});
        ASSERT_EQ(Engine::LoadSceneFile(scratch, MainScene::File, holder),
                  std::vector<std::string>{});
    }

    // Every object under the templates (scene 0 is one of them), depth first.
    template <class Visit>
    void ForEachObject(const Visit& visit) const {
        const Engine::Scene& templates = scratch.Templates();
        for (std::size_t i = 0; i < templates.RootCount(); ++i) {
            Walk(templates.RootAt(i), visit);
        }
    }

    template <class Visit>
    static void Walk(Engine::SceneObject& object, const Visit& visit) {
        visit(object);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Walk(object.ChildAt(i), visit);
        }
    }

    // Declared before the world, so it is already capturing when the world is built and still
    // there when the world is destroyed.
    Engine::LogCapture log;
    Engine::World scratch;
    Engine::SceneObject* holder = nullptr;
};

TEST_F(AnimatorBindingsTest, EveryComponentOfSceneZeroAndItsTemplatesBindsCleanly) {
    std::set<std::string> users;
    std::vector<std::string> errors;
    ForEachObject([&](Engine::SceneObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Engine::Component& component = object.ComponentAt(i);
            const Engine::ComponentType* type = Engine::ComponentTypes::Find(component);
            // Inside the lambda a failed assertion leaves only this visit: the test is marked as
            // failed, but the walk goes on with the next object.
            ASSERT_NE(type, nullptr);
            if (const Engine::ComponentCheck* bind = type->FindCheck("BindAnimator")) {
                // A type counts as a user because it has the check, even if the check then reports
                // errors. The set keeps one entry for a type however many objects carry it.
                users.insert(type->name);
                for (std::string& error : bind->run(component, Engine::CheckedScene(scratch))) {
                    errors.push_back(std::move(error));
                }
            }
        }
    });
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // messages themselves.
    EXPECT_EQ(errors, std::vector<std::string>{});
    // Each component that drives a machine took part: a new one that binds nothing shows here.
    EXPECT_EQ(users,
              (std::set<std::string>{"AnimatedElement", "Bear", "FightResultWindow", "Fighter",
                                     "GameController", "GameWindow", "ZoneIconView"}));
}

// A fault planted in one of the game's animator files: text replaced, every occurrence.
struct PlantedFault {
    const char* name;
    const char* asset;
    // Applied in order, each to the text the previous one left behind.
    std::vector<std::pair<std::string, std::string>> replacements;
    const char* error;
};

class PlantedFaultTest : public AnimatorBindingsTest,
                         public ::testing::WithParamInterface<PlantedFault> {};

TEST_P(PlantedFaultTest, IsTheFirstErrorOfTheCheck) {
    const PlantedFault& fault = GetParam();
    std::optional<std::string> text = Engine::Assets::ReadText(fault.asset);
    ASSERT_TRUE(text);
    for (const auto& [from, to] : fault.replacements) {
        // A pattern that no longer occurs in the file fails here, before the test can go on with a
        // fault that was not planted.
        ASSERT_NE(text->find(from), std::string::npos) << from;
        // The search resumes after the inserted text, so a replacement that contains its own
        // pattern cannot be matched again and loop forever.
        for (std::size_t at = text->find(from); at != std::string::npos;
             at = text->find(from, at + to.size())) {
            text->replace(at, from.size(), to);
        }
    }
    // The asset path is passed as the source name so that the error messages start with it, as
    // they would for the real file.
    const auto planted = Engine::AnimatorController::Parse(*text, fault.asset);
    ASSERT_NE(planted, nullptr) << "the file must still load: " << log.Lines().back().text;
    int playing = 0;
    ForEachObject([&](Engine::SceneObject& object) {
        // Objects without an animator, or with one that has no controller, are passed over. Every
        // animator playing the faulty file gets the same parsed controller.
        if (const auto animator = object.GetComponent<Engine::Animator>();
            animator && animator->Controller() &&
            animator->Controller()->SourceName() == fault.asset) {
            animator->SetController(planted);
            ++playing;
        }
    });
    // With no animator playing the file, the swap would have changed nothing and the check would
    // say nothing about the fault.
    ASSERT_GT(playing, 0);
    const std::vector<std::string> errors = Engine::CheckComponents(
        Engine::CheckedScene(scratch, holder, std::string(MainScene::File)));
    // Reading the front of an empty list is undefined, so the test stops here if no error came
    // back.
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front(), fault.error);
}

// Each fault changes the file's side of a name while the component keeps asking for the old one.
// Quotes in a pattern limit it to the whole string: "Attack" in quotes leaves a longer name
// containing it alone. The bear's case changes both the parameter's type and the condition's mode,
// so that the two still agree and the file loads, leaving only the component's use of Stun at odds
// with it.
INSTANTIATE_TEST_SUITE_P(
    GameFiles, PlantedFaultTest,
    ::testing::Values(
        PlantedFault{"FighterTriggerRenamed",
                     "animators/fighter.json",
                     {{"\"Attack\"", "\"Atack\""}},
                     "animators/fighter.json: Fighter on 'Pers1_ragdoll': no parameter 'Attack'"},
        PlantedFault{"FighterChannelRenamed",
                     "animators/fighter.json",
                     {{"iconAlpha", "iconAlfa"}},
                     "animators/fighter.json: ZoneIconView on 'ZoneIcon': no track writes "
                     "the channel 'iconAlpha'"},
        PlantedFault{"FighterOperationRenamed",
                     "animators/fighter.json",
                     {{"\"PunchStarted\"", "\"PunchBegun\""}},
                     "animators/fighter.json: Fighter on 'Pers1_ragdoll': no event calls the "
                     "operation 'PunchStarted'"},
        PlantedFault{"FlowOperationRenamed",
                     "animators/fight_controller.json",
                     {{"OnPhaseStarted", "OnPhaseBegun"}},
                     "animators/fight_controller.json: GameController on 'Fight': no event calls "
                     "the operation 'OnPhaseStarted'"},
        PlantedFault{"HudTriggerRenamed",
                     "animators/hud.json",
                     {{"\"ShowDamageText\"", "\"ShowDamage\""}},
                     "animators/hud.json: GameWindow on 'GameWindow': no parameter "
                     "'ShowDamageText'"},
        PlantedFault{"HudChannelRenamed",
                     "animators/hud.json",
                     {{"\"guardPanel\"", "\"blockPanel\""}},
                     "animators/hud.json: AnimatedElement on 'BlockZones': no track writes the "
                     "channel 'guardPanel'"},
        PlantedFault{"ResultTriggerRenamed",
                     "animators/result.json",
                     {{"\"Loose\"", "\"Lose\""}},
                     "animators/result.json: FightResultWindow on 'FightResultWindow': no "
                     "parameter 'Loose'"},
        PlantedFault{"BearTriggerMadeABool",
                     "animators/bear.json",
                     {{"\"name\": \"Stun\",\n   \"type\": \"trigger\"",
                       "\"name\": \"Stun\",\n   \"type\": \"bool\""},
                      {"\"parameter\": \"Stun\",\n       \"mode\": \"trigger\"",
                       "\"parameter\": \"Stun\",\n       \"mode\": \"true\""}},
                     "animators/bear.json: Bear on 'Bear': parameter 'Stun' is a bool, not a "
                     "trigger"}),
    [](const ::testing::TestParamInfo<PlantedFault>& row) {
        return Testing::CaseName(row.param.name);
    });

}  // namespace
