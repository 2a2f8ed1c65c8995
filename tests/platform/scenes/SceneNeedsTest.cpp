/*
 * Tests how a component declares what it needs from its scene and how that one declaration serves
 * two uses: CheckNeeds lists what is missing as error texts, and FindNeeds fills the component's
 * handles. Build makes a small scene in which the seeker finds everything it asks for. The table
 * then breaks that scene in one place per row and compares the complete list of errors. The last
 * test leaves the scene whole and looks at the handles that were found.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/SceneNeeds.h"
#include "platform/core/World.h"
#include "platform/scenes/NeedsCheck.h"
#include "support/CaseName.h"

// Outside any namespace, so that errors name them as game components are named.
class SoughtPartner : public Engine::ComponentOf<SoughtPartner> {};
// A type apart from SoughtPartner, so that the partners in the scene cannot meet the need for a
// companion.
class SoughtCompanion : public Engine::ComponentOf<SoughtCompanion> {};
// Works by itself while it is switched on; nobody keeps it.
class AmbientCrowd : public Engine::ComponentOf<AmbientCrowd> {};

// Takes every kind of need from its scene.
class NeedingSeeker : public Engine::ComponentOf<NeedingSeeker> {
public:
    // A record with needs of its own. The list's name and the index go in front of its field, so
    // an empty second slot is reported as NeedingSeeker.slots[1].target.
    struct Slot {
        Engine::Handle<Engine::SceneObject> target;
        template <class V>
        void Fields(V& v) {
            v.Field("target", target);
        }
        template <class V>
        void Needs(V& v) {
            v.Set("target", target);
        }
    };

    // What a file sets. The handles companion, above and below are left out, because FindNeeds
    // fills them.
    template <class V>
    void Fields(V& v) {
        v.Field("container", container);
        v.Field("label", label);
        v.Field("slots", slots);
        v.Field("animator", animator);
    }
    // Visited by the check and by the finding step alike, so a need added here counts for both.
    // Names given as strings repeat those in Fields, which makes errors point at the field as a
    // file spells it.
    template <class V>
    void Needs(V& v) {
        v.InScene(companion);
        // There is no handle to fill: the crowd just has to be there, switched on, on an active
        // object.
        v.InScene(Engine::Present<AmbientCrowd>{});
        // The search starts at the seeker's own object and goes upwards.
        v.InParents(above);
        // Two demands in one: container must be set, and a partner must be on or below it. The
        // partner goes into the last argument, while errors name the container.
        v.Below("container", container, below);
        v.Set("label", label);
        v.Records("slots", slots);
        // Asks for more than Set does: the animator must be there and must also have a machine to
        // play.
        v.Playing("animator", animator);
    }

    Engine::Handle<Engine::SceneObject> container;
    Engine::Handle<Engine::SceneObject> label;
    std::vector<Slot> slots;
    Engine::Handle<Engine::Animator> animator;

    Engine::Handle<SoughtCompanion> companion;
    Engine::Handle<SoughtPartner> above;
    Engine::Handle<SoughtPartner> below;
};

namespace Engine {
namespace {

// The smallest machine the tests need, one looping state, so that the animator counts as having
// something to play.
constexpr std::string_view Machine = R"({
  "layers": [{"defaultState": "Idle", "states": [{"name": "Idle", "length": 1, "loop": true}]}]
})";

// A scene where every need is met: "Ring" holds the companion, "Stands" the crowd, "Fight" the
// partner above the seeker and the box with a partner below it.
struct Scene {
    // The pointers own nothing; the objects belong to the World and must not be used after it.
    SceneObject* ring = nullptr;
    SceneObject* stands = nullptr;
    SceneObject* fight = nullptr;
    SceneObject* inner = nullptr;
    NeedingSeeker* seeker = nullptr;
    Animator* animator = nullptr;
};

// Makes Ring, Stands and Fight below root, with Box, Inner and Seeker inside Fight. Paths in
// errors leave out root, so the seeker is Fight/Seeker.
Scene Build(World& world, SceneObject& root) {
    Scene scene;
    scene.ring = &world.CreateObject("Ring", &root);
    scene.ring->AddComponent<SoughtCompanion>();
    scene.stands = &world.CreateObject("Stands", &root);
    scene.stands->AddComponent<AmbientCrowd>();
    scene.fight = &world.CreateObject("Fight", &root);
    scene.fight->AddComponent<SoughtPartner>();
    // Box stands beside the seeker, not above it. The partner on Inner is therefore out of reach
    // for the upward search, and the one on Fight for the search below Box, so each need can be
    // broken alone.
    SceneObject& box = world.CreateObject("Box", scene.fight);
    scene.inner = &world.CreateObject("Inner", &box);
    scene.inner->AddComponent<SoughtPartner>();
    SceneObject& seeker = world.CreateObject("Seeker", scene.fight);
    scene.animator = &seeker.AddComponent<Animator>(AnimatorController::Parse(Machine, "m.json"));
    scene.seeker = &seeker.AddComponent<NeedingSeeker>();
    scene.seeker->container = box;
    scene.seeker->label = seeker;
    // Two slots, so that a row can empty the second and show that the check goes past the first
    // and gives the right index.
    scene.seeker->slots = {{box.Self()}, {seeker.Self()}};
    scene.seeker->animator = *scene.animator;
    return scene;
}

struct MissingNeed {
    const char* name;
    // Changes the finished scene so that a need is no longer met; the row for the whole scene does
    // nothing here.
    std::function<void(World&, Scene&)> plant;
    // Empty: every need is met.
    std::vector<std::string> errors;
};

class SceneNeedsTest : public ::testing::TestWithParam<MissingNeed> {};

// Compares the full list, so a row also fails if breaking one need brings up an error about
// another.
TEST_P(SceneNeedsTest, TheCheckNamesWhatTheSeekerWouldNotFind) {
    World world;
    // Declared outside the builder because the check below still uses the pointers that the
    // builder stores in it.
    Scene scene;
    SceneObject& holder = world.Template("holder", [&](SceneObject& root) {
        scene = Build(world, root);
        // Comes after Build, since the rows change objects and components that Build has made.
        GetParam().plant(world, scene);
    });
    EXPECT_EQ(CheckNeeds(*scene.seeker, CheckedScene(world, &holder, "scenes/test.json")),
              GetParam().errors);
}

// Several rows leave the component in place and switch off its object or the component itself,
// which shows that being present is not enough. For instance, Inner keeps its partner but is
// inactive, and the error then names 'Fight/Box', where the search began.
INSTANTIATE_TEST_SUITE_P(
    Needs, SceneNeedsTest,
    ::testing::Values(
        MissingNeed{"EveryNeedMet", [](World&, Scene&) {}, {}},
        MissingNeed{"CompanionOnlyOnAnObjectSwitchedOff",
                    [](World&, Scene& s) { s.ring->SetActive(false); },
                    {"scenes/test.json: Fight/Seeker: NeedingSeeker needs a SoughtCompanion in "
                     "the scene, and scenes/test.json has none"}},
        MissingNeed{
            "CrowdSwitchedOff",
            [](World&, Scene& s) { s.stands->GetComponent<AmbientCrowd>()->SetEnabled(false); },
            {"scenes/test.json: Fight/Seeker: NeedingSeeker needs an AmbientCrowd "
             "switched on in the scene, and scenes/test.json has none"}},
        MissingNeed{"CrowdOnlyOnAnObjectSwitchedOff",
                    [](World&, Scene& s) { s.stands->SetActive(false); },
                    {"scenes/test.json: Fight/Seeker: NeedingSeeker needs an AmbientCrowd "
                     "switched on in the scene, and scenes/test.json has none"}},
        MissingNeed{
            "NoPartnerAbove",
            [](World& w, Scene& s) { w.DestroyImmediate(*s.fight->GetComponent<SoughtPartner>()); },
            {"scenes/test.json: Fight/Seeker: NeedingSeeker needs a SoughtPartner on its "
             "object or above it"}},
        MissingNeed{"ContainerNotSet",
                    [](World&, Scene& s) { s.seeker->container = nullptr; },
                    {"scenes/test.json: Fight/Seeker: NeedingSeeker.container: not set"}},
        MissingNeed{"PartnerBelowTheContainerSwitchedOff",
                    [](World&, Scene& s) { s.inner->SetActive(false); },
                    {"scenes/test.json: Fight/Seeker: NeedingSeeker.container: no SoughtPartner "
                     "on or below 'Fight/Box'"}},
        MissingNeed{"LabelNotSet",
                    [](World&, Scene& s) { s.seeker->label = nullptr; },
                    {"scenes/test.json: Fight/Seeker: NeedingSeeker.label: not set"}},
        MissingNeed{"SecondSlotNotSet",
                    [](World&, Scene& s) { s.seeker->slots[1].target = nullptr; },
                    {"scenes/test.json: Fight/Seeker: NeedingSeeker.slots[1].target: not set"}},
        MissingNeed{"AnimatorNotSet",
                    [](World&, Scene& s) { s.seeker->animator = nullptr; },
                    {"scenes/test.json: Fight/Seeker: NeedingSeeker.animator: not set"}},
        MissingNeed{"AnimatorWithoutAMachine",
                    [](World&, Scene& s) { s.animator->SetController(nullptr); },
                    {"scenes/test.json: Fight/Seeker: Animator.controller: not set, and "
                     "NeedingSeeker on 'Seeker' needs a machine to play"}},
        MissingNeed{"AnimatorWhoseMachineDidNotLoad",
                    [](World&, Scene& s) {
                        // The animator has no machine here either, as in the row before, but it
                        // carries a recorded reason. The check gives that reason as it stands in
                        // place of the "not set" text.
                        s.animator->SetController(nullptr);
                        s.animator->SetControllerProblem(
                            "scenes/test.json: Fight/Seeker: "
                            "Animator.controller: m.json: gone");
                    },
                    {"scenes/test.json: Fight/Seeker: Animator.controller: m.json: gone"}}),
    [](const ::testing::TestParamInfo<MissingNeed>& row) {
        return Testing::CaseName(row.param.name);
    });

// The creation step finds, from the same declaration, what the check looked for.
TEST(SceneNeedsFinderTest, FindsThePartnersTheCheckAccepted) {
    // The scene hangs below an ordinary object here, not a template, and is left as Build made it.
    World world;
    Scene scene = Build(world, world.CreateObject("Root"));
    // Build does not touch the three handles compared below, so their values come from this call.
    FindNeeds(*scene.seeker);
    EXPECT_EQ(scene.seeker->companion.Get(), scene.ring->GetComponent<SoughtCompanion>().Get());
    // The seeker's object has no partner itself, so the search goes one step up to Fight.
    EXPECT_EQ(scene.seeker->above.Get(), scene.fight->GetComponent<SoughtPartner>().Get());
    // Box has no partner either; the one found is on its child Inner.
    EXPECT_EQ(scene.seeker->below.Get(), scene.inner->GetComponent<SoughtPartner>().Get());
}

}  // namespace
}  // namespace Engine
