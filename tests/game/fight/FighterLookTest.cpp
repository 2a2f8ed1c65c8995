#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "base/tools/Storage.h"
#include "game/fight/Fighter.h"
#include "game/fight/GameController.h"
#include "game/screens/SceneZeroFixture.h"
#include "platform/core/SceneObject.h"
#include "platform/render/ShapeRenderer.h"

namespace {

using Zone = Fighter::PunchZone;

// The drawn shape of `part`: a sphere or a box.
const Engine::ShapeRenderer& ShapeOf(const Engine::SceneObject& part) {
    return *part.GetComponent<Engine::ShapeRenderer>();
}

// How far a world point lies outside a sphere or box renderer's shape; 0 inside it.
float DistanceOutside(const Engine::ShapeRenderer& shape, Engine::Vector3 world) {
    const Engine::Vector3 local =
        shape.GetTransform().InverseTransformPoint(world) - shape.Center();
    if (shape.Shape() == Engine::ShapeType::Sphere) {
        return std::max(0.0f, local.Magnitude() - shape.Radius());
    }
    const Engine::Vector3 half = shape.Size() * 0.5f;
    const Engine::Vector3 outside{std::max(0.0f, std::fabs(local.x) - half.x),
                                  std::max(0.0f, std::fabs(local.y) - half.y),
                                  std::max(0.0f, std::fabs(local.z) - half.z)};
    return outside.Magnitude();
}

struct ReachCase {
    const char* name;
    Host::Move move;
    // Whose punch is measured: the player's, or the opponent's (in round 1 always at the head).
    bool playersPunch;
    // The part of the defender that the zone is.
    const char* zonePart;
};

class PunchReachTest : public SceneZeroFixture, public ::testing::WithParamInterface<ReachCase> {};

// At the moment a punch lands, the glove touches the zone it was aimed at: neither short of it
// nor through it, whether the zone was guarded or not.
TEST_P(PunchReachTest, TheGloveTouchesTheZoneAtTheMomentOfImpact) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    Host::ScriptedPlayer player({GetParam().move});
    const Fighter* attacker = nullptr;
    const Fighter* defender = nullptr;
    Controller().onPunchResult.Subscribe([&](Fighter& hit, Fighter::PunchResult) {
        if (attacker == nullptr && hit.IsPlayer() != GetParam().playersPunch) {
            defender = &hit;
        }
    });
    ASSERT_TRUE(RunUntil([&] { return defender != nullptr; }, &player, 30.0f));
    // The pose of the frame the punch landed in, once its animation step is done.
    world->Step(Frame);
    for (const auto& fighter :
         world->FindAnyComponent<GameController>()->Owner().GetComponentsInChildren<Fighter>()) {
        if (fighter.Get() != defender) {
            attacker = fighter.Get();
        }
    }
    ASSERT_NE(attacker, nullptr);
    const Engine::SceneObject& arm = *attacker->Owner().Find("ArmR");
    const auto renderers = arm.GetComponents<Engine::ShapeRenderer>();
    const auto glove = std::find_if(renderers.begin(), renderers.end(), [](const auto& shape) {
        return shape->Shape() == Engine::ShapeType::Sphere;
    });
    ASSERT_NE(glove, renderers.end());
    const Engine::Vector3 gloveCentre = arm.GetTransform().TransformPoint((*glove)->Center());
    const float gap =
        DistanceOutside(ShapeOf(*defender->Owner().Find(GetParam().zonePart)), gloveCentre) -
        (*glove)->Radius();
    EXPECT_LE(gap, 0.03f) << "the glove stops short";
    EXPECT_GE(gap, -0.06f) << "the glove goes into the body";
}

INSTANTIATE_TEST_SUITE_P(
    Punches, PunchReachTest,
    ::testing::Values(ReachCase{"PlayerAtTheHead", {Zone::Head, Zone::Head}, true, "Head"},
                      ReachCase{"PlayerAtTheChest", {Zone::Chest, Zone::Head}, true, "Torso"},
                      ReachCase{"PlayerAtTheGroin", {Zone::Groin, Zone::Head}, true, "Pelvis"},
                      ReachCase{"OpponentAtTheHead", {Zone::Chest, Zone::Chest}, false, "Head"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// Each foot wears a shoe: a box round the bottom of the leg, wider than the leg and with its toe
// ahead of it, rather than a block hidden in or behind it.
class ShoeTest : public SceneZeroFixture {};

TEST_F(ShoeTest, EveryLegStandsInAShoe) {
    BaseModule::Tools::Storage::SetLicenseAgreementWasShown(true);
    StartGame();
    int legs = 0;
    for (const auto& fighter :
         world->FindAnyComponent<GameController>()->Owner().GetComponentsInChildren<Fighter>()) {
        for (const char* name : {"LegL", "LegR"}) {
            SCOPED_TRACE(fighter->Name() + "/" + name);
            const auto shapes = fighter->Owner().Find(name)->GetComponents<Engine::ShapeRenderer>();
            const auto leg = std::find_if(shapes.begin(), shapes.end(), [](const auto& shape) {
                return shape->Shape() == Engine::ShapeType::Capsule;
            });
            ASSERT_NE(leg, shapes.end());
            const float radius = (*leg)->Radius();
            // The centre of the leg's rounded end: where the foot is.
            const Engine::Vector3 foot =
                (*leg)->Center() - Engine::Vector3{0, (*leg)->Height() / 2 - radius, 0};
            const auto shoe = std::find_if(shapes.begin(), shapes.end(), [&](const auto& shape) {
                if (shape->Shape() != Engine::ShapeType::Box) {
                    return false;
                }
                const Engine::Vector3 offset = foot - shape->Center();
                const Engine::Vector3 half = shape->Size() * 0.5f;
                return std::fabs(offset.x) <= half.x && std::fabs(offset.y) <= half.y &&
                       std::fabs(offset.z) <= half.z;
            });
            ASSERT_NE(shoe, shapes.end()) << "nothing round the foot";
            const Engine::Vector3 half = (*shoe)->Size() * 0.5f;
            EXPECT_GT(half.z, radius) << "as wide as the leg at least";
            EXPECT_GT((*shoe)->Center().x + half.x, radius + 0.05f) << "a toe ahead of the leg";
            EXPECT_GE((*shoe)->Center().y + half.y, foot.y + 0.05f) << "up round the ankle";
            ++legs;
        }
    }
    EXPECT_EQ(legs, 4);
}

}  // namespace
