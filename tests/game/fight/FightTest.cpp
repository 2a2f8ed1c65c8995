/*
 * Plays whole fights without a real user interface and checks the rules, the order of events and
 * the timing. Load registers a scene that builds the fight and adds a StandInFightScreen, which is
 * given the moves and keeps a journal of events and phases. Tests then step the world with
 * RunUntil until a phase, a round or the end is reached, and compare the journal, the fighters'
 * state or frame counts. Fight and screen are filled while the scene loads, so Load has to come
 * before any use of them or any subscription to the controller.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/fight/FighterController.h"
#include "game/scenes/FightScene.h"
#include "game/support/StandInFightScreen.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using Zone = Fighter::PunchZone;
constexpr float Frame = 1.0f / 60.0f;

class FightTest : public ::testing::Test {
protected:
    // The scene's builder takes the moves and the setup by copy, so it doesn't depend on the
    // arguments of this call. It writes the fight and the screen into the fixture through the
    // captured pointer.
    void Load(std::vector<StandInFightScreen::Move> moves, FightSetup setup = {}) {
        world.RegisterScene(0, [this, moves, setup](Engine::World& w) {
            fight = BuildFight(w, setup);
            auto& standIn = w.CreateObject("StandInScreen").AddComponent<StandInFightScreen>();
            standIn.controller = fight.controller;
            standIn.moves = moves;
            screen = Engine::Handle<StandInFightScreen>(standIn);
        });
        world.LoadScene(0);
    }

    // Runs frames until `done` holds, at most `seconds` of game time; false when it never did.
    template <class Condition>
    bool RunUntil(Condition done, float seconds = 600.0f) {
        // The condition is tested before each step, so one that already holds costs no frame, and
        // once more after the last step. The default of 600 seconds is about 36000 frames.
        for (int frame = 0; frame < static_cast<int>(seconds / Frame); ++frame) {
            if (done()) {
                return true;
            }
            world.Step(Frame);
        }
        return done();
    }

    bool RunFight() {
        return RunUntil([this] { return screen->finished; });
    }

    // Filters by the round number noted beside each phase. RoundResult counts towards the round
    // just fought, because the phase is announced before the number rises.
    std::vector<GamePhase> PhasesOfRound(int round) const {
        std::vector<GamePhase> result;
        for (const auto& [phase, number] : screen->phases) {
            if (number == round) {
                result.push_back(phase);
            }
        }
        return result;
    }

    // Declared first, so it is destroyed last, after the handle and the fight objects that refer
    // into it.
    Engine::World world;
    FightObjects fight;
    Engine::Handle<StandInFightScreen> screen;
};

TEST_F(FightTest, WholeFightFromStartToFinish) {
    // Starts before Load, so that messages logged while the scene is being built are checked too.
    Engine::LogCapture log;
    Load({{Zone::Groin, Zone::Head}});
    ASSERT_TRUE(RunFight());
    for (const Engine::LogLine& line : log.Lines()) {
        EXPECT_EQ(line.level, Engine::LogLevel::Info)
            << "the fight's data should load and run without complaint: " << line.text;
    }

    // Groin is never guarded and the opponent always punches the head: five hits of 20 win.
    EXPECT_TRUE(fight.controller->IsPlayerWin());
    EXPECT_EQ(fight.enemy->Health(), 0);
    EXPECT_EQ(fight.player->Health(), 100);
    EXPECT_EQ(fight.controller->RoundNumber(), 5);
    EXPECT_EQ(fight.controller->ActivePhase(), GamePhase::FightResult);
    EXPECT_EQ(screen->journal.front(), "fight start 100 100 round 0")
        << "a subscriber of the fight start still reads the round from before the fight";
    EXPECT_EQ(screen->journal.back(), "finished win");

    // The fighters take turns: the player's punch comes in FightAttack and the opponent's in
    // FightBlock, between the two choices and the result.
    const std::vector<GamePhase> fullRound{GamePhase::RoundStart,  GamePhase::ChooseAttack,
                                           GamePhase::ChooseBlock, GamePhase::FightAttack,
                                           GamePhase::FightBlock,  GamePhase::RoundResult};
    EXPECT_EQ(PhasesOfRound(1), fullRound);
}

TEST_F(FightTest, RoundNumberRisesBeforeThePauseBetweenRounds) {
    Load({{Zone::Groin, Zone::Head}});
    ASSERT_TRUE(
        RunUntil([this] { return fight.controller->ActivePhase() == GamePhase::RoundResult; }));
    EXPECT_EQ(fight.controller->RoundNumber(), 2);
    world.Step(Frame);
    EXPECT_EQ(fight.controller->ActivePhase(), GamePhase::RoundResult)
        << "the pause lasts a second";
    // One frame of the pause has already passed, so 1.1 seconds leaves a few frames of slack over
    // the one second while still failing if the pause grows noticeably longer.
    ASSERT_TRUE(RunUntil(
        [this] { return fight.controller->ActivePhase() == GamePhase::RoundStart; }, 1.1f));
}

TEST_F(FightTest, KnockoutInFightAttackEndsTheFightAtOnce) {
    Load({{Zone::Groin, Zone::Head}});
    ASSERT_TRUE(RunFight());
    // Round 5 has neither FightBlock nor RoundResult: the fifth hit takes the last 20 of 100
    // health during FightAttack, and the fight goes straight to its result.
    EXPECT_EQ(PhasesOfRound(5),
              (std::vector<GamePhase>{GamePhase::RoundStart, GamePhase::ChooseAttack,
                                      GamePhase::ChooseBlock, GamePhase::FightAttack,
                                      GamePhase::FightResult}));
    const auto punchesOnPlayer =
        std::count_if(screen->journal.begin(), screen->journal.end(),
                      [](const std::string& line) { return line.starts_with("punch player"); });
    // One punch in each of rounds 1 to 4. Blocked punches count here as well, since the journal
    // notes them with the same opening words.
    EXPECT_EQ(punchesOnPlayer, 4) << "the opponent never attacks in the round it is knocked out";
    // A late screen call after the fatal punch changes nothing.
    const std::size_t phasesSeen = screen->phases.size();
    fight.controller->OnUIReadyToAction();
    EXPECT_EQ(screen->phases.size(), phasesSeen);
}

TEST_F(FightTest, ABlockedPunchRaisesBlockAndNoDamage) {
    // Round 1: the opponent guards the chest, so a punch at the chest is blocked; the player's
    // head guard blocks the opponent's head punch.
    Load({{Zone::Chest, Zone::Head}});
    // The number becomes 2 once round 1 has reached its result and before round 2 is announced, so
    // the journal still ends with the events of round 1.
    ASSERT_TRUE(RunUntil([this] { return fight.controller->RoundNumber() == 2; }));
    EXPECT_EQ(std::vector<std::string>(screen->journal.end() - 4, screen->journal.end()),
              (std::vector<std::string>{"punch enemy Block health 100", "phase FightBlock",
                                        "punch player Block health 100", "phase RoundResult"}));
    EXPECT_EQ(fight.enemy->Health(), 100);
}

TEST_F(FightTest, OrderOfTheEventsOfOneHit) {
    // In round 1 the opponent guards the chest, so a punch at the head gets through and takes 20
    // from 100, leaving the 80 in the journal.
    Load({{Zone::Head, Zone::Chest}});
    ASSERT_TRUE(
        RunUntil([this] { return fight.controller->ActivePhase() == GamePhase::FightBlock; }));
    // Health is already lowered when the punch result is raised, and the damage follows it.
    const auto hit =
        std::find(screen->journal.begin(), screen->journal.end(), "punch enemy Hit health 80");
    // Must stop the test when the entry is missing, because the next lines read the entries after
    // it. Those exist once the entry is found, since the run went on until FightBlock was
    // announced.
    ASSERT_NE(hit, screen->journal.end());
    EXPECT_EQ(*(hit + 1), "damage enemy 20 health 80");
    EXPECT_EQ(*(hit + 2), "phase FightBlock");
}

TEST_F(FightTest, OpponentRuleByRound) {
    // The player guards the head, so the opponent's head punches are blocked and the fight goes
    // on for as long as the opponent lives.
    FightSetup setup;
    // At 20 a hit this lasts 5000 hits, so the opponent can't fall within the 50 rounds observed,
    // even if each punch lands.
    setup.enemy.health = 100000;
    Load({{Zone::Groin, Zone::Head}}, setup);
    std::vector<std::pair<int, Zone>> blockByRound;
    auto& controller = *fight.controller;
    controller.onPhaseChanged.Subscribe([&](GamePhase phase) {
        // Both zones have been chosen when FightAttack is announced, which makes it the moment to
        // read the opponent's choice for the round.
        if (phase == GamePhase::FightAttack) {
            blockByRound.emplace_back(controller.RoundNumber(), fight.enemy->BlockZone());
            EXPECT_EQ(fight.enemy->AttackZone(), Zone::Head);
        }
    });
    // Fifty rounds take longer than an ordinary fight, so the limit is raised from the default 600
    // seconds. Waiting for round 51 makes sure that round 50 was recorded.
    ASSERT_TRUE(RunUntil([&] { return controller.RoundNumber() > 50; }, 2000.0f));
    ASSERT_GE(blockByRound.size(), 50u);
    // Index 0 is round 1. The guard is on the chest in round 1 and on the head in rounds 2 and 50;
    // the rounds in between are recorded but not compared.
    EXPECT_EQ(blockByRound[0], std::make_pair(1, Zone::Chest));
    EXPECT_EQ(blockByRound[1], std::make_pair(2, Zone::Head));
    EXPECT_EQ(blockByRound[49], std::make_pair(50, Zone::Head));
    EXPECT_EQ(fight.player->Health(), 100);
}

// The move decides who falls, and the flag tells the test which of the two to treat as the loser.
// They have to agree, which the check of the winner at the end confirms.
struct DeathCase {
    const char* name;
    StandInFightScreen::Move move;
    bool playerDies;
};

class DeathTest : public FightTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(DeathTest, TheFallenFighterBecomesARagdollAndIsThrownAwayFromTheOther) {
    Load({GetParam().move});
    Fighter& loser = GetParam().playerDies ? *fight.player : *fight.enemy;
    Fighter& winner = GetParam().playerDies ? *fight.enemy : *fight.player;
    // Collected while the fighter still stands, so the same handles can be followed through the
    // fall. At least two are required, as a single body would not make a jointed ragdoll.
    const std::vector<Engine::Handle<Engine::Rigidbody>> bodies =
        loser.Owner().GetComponentsInChildren<Engine::Rigidbody>();
    ASSERT_GE(bodies.size(), 2u);
    // Copied before the fight because the throw changes the sign of x on the fighter itself when
    // the player is the one who falls.
    const Engine::Vector3 configuredForce = loser.throwForce;

    ASSERT_TRUE(
        RunUntil([&] { return fight.controller->ActivePhase() == GamePhase::FightResult; }));
    EXPECT_FALSE(loser.IsAlive());
    // Taken when FightResult is reached, near the start of the fall. The resting place is read
    // later, after the wait before the fight's end has given physics time to move the body.
    const Engine::Vector3 fallenAt = bodies.front()->GetTransform().Position();
    // A body that is no longer kinematic is moved by forces and gravity. The winner's bodies must
    // stay kinematic, so that its animation keeps control of them.
    for (const auto& body : bodies) {
        EXPECT_FALSE(body->IsKinematic());
    }
    for (const auto& body : winner.Owner().GetComponentsInChildren<Engine::Rigidbody>()) {
        EXPECT_TRUE(body->IsKinematic());
    }
    EXPECT_EQ(loser.throwForce.x, GetParam().playerDies ? -configuredForce.x : configuredForce.x);

    ASSERT_TRUE(RunFight());
    const Engine::Vector3 restsAt = bodies.front()->GetTransform().Position();
    // Turns the distance into one measured away from the winner, whichever side that is. With the
    // winner at -1 and a fall from 1 to 2 it is (2 - 1) * 1 = 1; mirrored, (-2 + 1) * -1 = 1 as
    // well.
    const float awayFromWinner = winner.GetTransform().Position().x < fallenAt.x ? 1.0f : -1.0f;
    EXPECT_GT((restsAt.x - fallenAt.x) * awayFromWinner, 0.5f) << "thrown away from the winner";
    EXPECT_EQ(fight.controller->IsPlayerWin(), !GetParam().playerDies);
}

// Groin punches with a guarded head win the fight for the player. Guarding the chest leaves the
// player's head open to the opponent's punches, and his own head punch is blocked in round 2, so
// there he falls first.
INSTANTIATE_TEST_SUITE_P(
    Fights, DeathTest,
    ::testing::Values(DeathCase{"EnemyFalls", {Zone::Groin, Zone::Head}, false},
                      DeathCase{"PlayerFalls", {Zone::Head, Zone::Chest}, true}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(FightTest, DeveloperKeyThrowsOnlyTheNamedFighter) {
    Load({{Zone::Groin, Zone::Head}});
    // One frame runs before the key is pressed, and another afterwards so that the press is seen
    // by the scene's update.
    world.Step(Frame);
    world.GetInput().PressKey(Engine::Key::S);
    world.Step(Frame);
    // The key acts on a fighter by object name, not by role, so the test looks up which role has
    // that name instead of assuming it.
    const std::string named = fight.enemy->Name() == "Pers2_ragdoll" ? "enemy" : "player";
    Fighter& thrown = named == "enemy" ? *fight.enemy : *fight.player;
    Fighter& other = named == "enemy" ? *fight.player : *fight.enemy;
    EXPECT_FALSE(thrown.Owner().GetComponentInChildren<Engine::Rigidbody>()->IsKinematic());
    EXPECT_TRUE(other.Owner().GetComponentInChildren<Engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(thrown.Health(), 100) << "health and the fight are not touched";
    EXPECT_NE(fight.controller->ActivePhase(), GamePhase::FightResult);
}

}  // namespace

namespace {

// The flow's own waits, counted in frames at the fixed step of 1/60 s: a guard 0.2 s after the
// punch starts, 1 s between rounds, 1.5 s from the knockout to the end of the fight.
TEST_F(FightTest, TheFlowsWaitsLastTheirTimeToTheFrame) {
    Load({{Zone::Groin, Zone::Head}});
    const auto frame = [this] { return world.GetTime().frameCount; };
    // Holds the frame at which something first happened. Entries are added with try_emplace, which
    // keeps the first value, so a fighter that stays out of its idle pose for many frames doesn't
    // overwrite the start.
    std::map<std::string, long long> at;
    auto& controller = *fight.controller;
    // The key joins the phase with the round number at the time of the announcement. RoundResult
    // is announced before the number rises, so the first pause runs from "RoundResult 1" to
    // "RoundStart 2".
    controller.onPhaseChanged.Subscribe([&](GamePhase phase) {
        at.try_emplace(
            std::string(ToString(phase)) + " " + std::to_string(controller.RoundNumber()), frame());
    });
    controller.onFightFinished.Subscribe([&] { at.try_emplace("finished", frame()); });
    // Who has left the idle pose, and when, in the first round's two punches.
    const auto watch = [&](const Fighter& fighter, const char* name) {
        if (!fighter.IsReady()) {
            at.try_emplace(
                std::string(name) + " moves in " + std::string(ToString(controller.ActivePhase())),
                frame());
        }
    };
    // The condition doubles as a probe: RunUntil calls it once before each step. Both fighters are
    // sampled at the same point of the frame, so any delay in noticing a movement cancels out in
    // the differences.
    ASSERT_TRUE(RunUntil([&] {
        if (controller.RoundNumber() == 1) {
            watch(*fight.player, "player");
            watch(*fight.enemy, "enemy");
        }
        return screen->finished;
    }));
    // Reading a missing key of the map gives 0 and adds it. This check makes a movement that
    // wasn't seen fail under its own name instead of as an odd difference.
    ASSERT_TRUE(at.contains("player moves in FightAttack"));
    // 0.2 s at 60 frames a second is 12 frames.
    EXPECT_EQ(at["enemy moves in FightAttack"] - at["player moves in FightAttack"], 12)
        << "the opponent guards 0.2 s into the player's punch";
    ASSERT_TRUE(at.contains("enemy moves in FightBlock"));
    EXPECT_EQ(at["player moves in FightBlock"] - at["enemy moves in FightBlock"], 12)
        << "the player guards 0.2 s into the opponent's punch";
    EXPECT_EQ(at["RoundStart 2"] - at["RoundResult 1"], 60);
    // 1.5 s is 90 frames. The knockout comes in round 5, hence the number in the key.
    EXPECT_EQ(at["finished"] - at["FightResult 5"], 90);
}

TEST_F(FightTest, TheWinnerPlaysWinAndTheLoserLoose) {
    Load({{Zone::Groin, Zone::Head}});
    ASSERT_TRUE(RunFight());
    // The fight's end is reported before the animator has acted on its trigger, so one more step
    // is run before the state is read.
    world.Step(Frame);
    EXPECT_EQ(fight.player->animator->CurrentStateName(), Fighter::WinAnimationName);
    // The fallen opponent's machine is off: the trigger waits there, unplayed.
    fight.enemy->animator->SetEnabled(true);
    // The animator takes up the waiting trigger during a step, so switching it on isn't enough by
    // itself.
    world.Step(Frame);
    EXPECT_EQ(fight.enemy->animator->CurrentStateName(), Fighter::LooseAnimationName);
}

}  // namespace
