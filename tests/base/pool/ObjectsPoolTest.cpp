/*
 * Checks a pool manager that keeps ready-made copies of templates, one queue and one container
 * object per id. Spawning takes the copy at the head of the queue, places and activates it, or
 * makes one more when the queue is empty; returning deactivates it, puts it back under its
 * container and queues it at the tail. A PoolObject marker on each copy records its pool id and
 * whether it is waiting, and the tests read it together with the queue length and the container's
 * child count. Pools are built when the manager's object is activated, so they must be configured
 * before that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/pool/ObjectsPool.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace BaseModule::Pool {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::Vector3;

// Counts the enable steps of a copy and remembers where its object stood at the last one.
class Probe : public Engine::ComponentOf<Probe> {
public:
    int awakened = 0;
    int enabled = 0;
    Vector3 positionWhenEnabled;

protected:
    void Awake() override { ++awakened; }
    void OnEnable() override {
        ++enabled;
        positionWhenEnabled = GetTransform().Position();
    }
};

// A manager with pool 1 (two copies of an active template with a probe) and pool 2 (none), made
// as a scene would make it.
class ObjectsPoolTest : public ::testing::Test {
protected:
    // The template comes first because both pool entries hold a handle to it. Pool 2 starts with
    // no copies so that growth from an empty queue can be tested.
    ObjectsPoolTest() {
        bullet = &world.Template("bullet", [](SceneObject& root) {
            root.AddComponent<Probe>();
            root.SetActive(true);
        });
        pool = &MakeManager({{1, bullet->Self(), 2}, {2, bullet->Self(), 0}});
    }

    ObjectsPool& MakeManager(std::vector<ObjectsPool::Pool> pools) {
        SceneObject& object = world.CreateObject("Pool");
        // The object is switched off while the component is added and given its pools, so that the
        // set-up runs only at SetActive(true), with the list in place. Adding the component to an
        // active object would wake it with no pools.
        object.SetActive(false);
        ObjectsPool& manager = object.AddComponent<ObjectsPool>();
        manager.SetPools(std::move(pools));
        object.SetActive(true);
        return manager;
    }

    Handle<SceneObject> Spawn(int id, Vector3 position = {}) {
        return pool->SpawnObject(id, position, {});
    }

    // Counts the copies under the container, waiting or spawned alike, since a spawned copy stays
    // there unless moved. A container that does not exist also gives 0.
    std::size_t CopiesOf(int id) const {
        SceneObject* container = pool->Owner().Find(std::to_string(id) + " pool");
        return container != nullptr ? container->ChildCount() : 0;
    }

    Engine::World world;
    SceneObject* bullet = nullptr;
    ObjectsPool* pool = nullptr;
};

TEST_F(ObjectsPoolTest, SetUpMakesANamedContainerPerPoolFilledWithInactiveCopies) {
    EXPECT_EQ(ObjectsPool::Instance.Get(), pool);
    ASSERT_EQ(pool->Owner().ChildCount(), 2u);
    EXPECT_EQ(pool->Owner().ChildAt(0).Name(), "1 pool");
    EXPECT_EQ(pool->Owner().ChildAt(1).Name(), "2 pool");
    // The manager's object has moved to the scene that is kept alive, and its containers move with
    // it as children.
    EXPECT_EQ(pool->Owner().GetScene(), &world.KeepAliveScene());

    ASSERT_EQ(CopiesOf(1), 2u);
    EXPECT_EQ(CopiesOf(2), 0u);
    const SceneObject& copy = pool->Owner().ChildAt(0).ChildAt(0);
    EXPECT_FALSE(copy.ActiveSelf());
    // A copy of an active template is created before it is put away.
    EXPECT_EQ(copy.GetComponent<Probe>()->awakened, 1);
    const Handle<PoolObject> marker = copy.GetComponent<PoolObject>();
    ASSERT_TRUE(marker);
    EXPECT_TRUE(marker->inPool);
    EXPECT_EQ(marker->poolId, 1);
}

TEST_F(ObjectsPoolTest, CopiesComeOutOldestFirstAndGoBackToTheTail) {
    SceneObject& container = *pool->Owner().Find("1 pool");
    const Handle<SceneObject> first = container.ChildAt(0).Self();
    const Handle<SceneObject> second = container.ChildAt(1).Self();

    // The queue starts as first, second. Taking first and returning it leaves second, first, which
    // is the order of the two later spawns.
    const Handle<SceneObject> a = Spawn(1, {1, 2, 3});
    EXPECT_EQ(a, first);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(a->GetComponent<PoolObject>()->inPool);
    EXPECT_EQ(a->GetTransform().Position(), (Vector3{1, 2, 3}));
    // The plain form places before it activates.
    EXPECT_EQ(a->GetComponent<Probe>()->positionWhenEnabled, (Vector3{1, 2, 3}));

    pool->ReturnToPool(a);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(a->GetComponent<PoolObject>()->inPool);
    EXPECT_EQ(Spawn(1), second);
    EXPECT_EQ(Spawn(1), first);
}

TEST_F(ObjectsPoolTest, APoolAskedForMoreThanItHoldsGrowsByOne) {
    Spawn(1);
    Spawn(1);
    EXPECT_EQ(CopiesOf(1), 2u);
    // With both copies out, the extra one is made and handed over directly, so the container grows
    // from 2 to 3 while the queue stays at 0.
    const Handle<SceneObject> third = Spawn(1);
    ASSERT_TRUE(third);
    EXPECT_EQ(CopiesOf(1), 3u);
    EXPECT_EQ(pool->WaitingCount(1), 0u);

    // A pool set up empty makes its first copy on the first spawn, exactly one.
    EXPECT_TRUE(Spawn(2));
    EXPECT_EQ(CopiesOf(2), 1u);
}

TEST_F(ObjectsPoolTest, ReturningTwiceWarnsOnceAndQueuesTheCopyOnce) {
    const Handle<SceneObject> copy = Spawn(1);
    Engine::LogCapture log;
    pool->ReturnToPool(copy);
    EXPECT_TRUE(log.Lines().empty());
    // The marker already says the copy is waiting, so this call only warns. Queuing it again would
    // make the count 3 and let two callers be given the same object.
    pool->ReturnToPool(copy);
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{{Engine::LogLevel::Warning,
                                                          "Can`t return non PoolObject to pool"}}));
    EXPECT_EQ(pool->WaitingCount(1), 2u);
}

TEST_F(ObjectsPoolTest, ReturningWhatIsNoPooledCopyWarnsAndChangesNothing) {
    SceneObject& stranger = world.CreateObject("Stranger");
    Engine::LogCapture log;
    // An object without the marker gets the same warning as a double return, and must be neither
    // deactivated nor moved under a container.
    pool->ReturnToPool(stranger.Self());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Can`t return non PoolObject to pool"));
    EXPECT_TRUE(stranger.ActiveSelf());
    EXPECT_EQ(stranger.ParentObject(), nullptr);
}

TEST_F(ObjectsPoolTest, ReturningNothingOrADestroyedCopyDoesNothing) {
    const Handle<SceneObject> copy = Spawn(1);
    // The handle turns empty with the object, so returning it is a silent no-op like returning an
    // empty one. The queue still holds the one copy that was never spawned.
    world.DestroyImmediate(*copy);
    Engine::LogCapture log;
    pool->ReturnToPool(copy);
    pool->ReturnToPool({});
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(pool->WaitingCount(1), 1u);
}

TEST_F(ObjectsPoolTest, ACopyDestroyedWhileWaitingIsSpawnedAsNothingAndLeavesTheQueue) {
    // The queue keeps its entry for the destroyed copy until a spawn takes it out. That spawn
    // gives an empty handle and no replacement, so the count falls from 2 to 1 and the next spawn
    // gets the live copy.
    world.DestroyImmediate(pool->Owner().Find("1 pool")->ChildAt(0));
    EXPECT_FALSE(Spawn(1));
    EXPECT_EQ(pool->WaitingCount(1), 1u);
    EXPECT_TRUE(Spawn(1));
}

TEST_F(ObjectsPoolTest, AnUnknownPoolIsReportedOnSpawn) {
    Engine::LogCapture log;
    EXPECT_FALSE(Spawn(7));
    EXPECT_FALSE(pool->SpawnObject<Probe>(7, {}, {}));
    // The plain and the typed spawn each log the error once, hence two lines.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Problem with spawn object. Pool with type 7 not inited"));
}

TEST_F(ObjectsPoolTest, TheTypedSpawnActivatesBeforeItPlaces) {
    const Handle<Probe> probe = pool->SpawnObject<Probe>(1, {5, 0, 0}, {0, 0, 90});
    ASSERT_TRUE(probe);
    // OnEnable still sees the origin here, not x = 5, unlike with the plain spawn. A component
    // that reads its position in OnEnable depends on which form is used.
    EXPECT_EQ(probe->positionWhenEnabled, (Vector3{}));
    EXPECT_EQ(probe->GetTransform().Position(), (Vector3{5, 0, 0}));
    EXPECT_NEAR(probe->GetTransform().Rotation().EulerAngles().z, 90.0f, 1e-3f);
    EXPECT_FALSE(probe->GetComponent<PoolObject>()->inPool);
}

TEST_F(ObjectsPoolTest, ATypedSpawnOfAMissingComponentLosesTheCopyForGood) {
    struct Absent : Engine::ComponentOf<Absent> {};
    EXPECT_FALSE(pool->SpawnObject<Absent>(1, {}, {}));
    // The copy leaves the queue before the component is looked up, so the count drops from 2 to 1
    // although nothing is handed out. The copy itself stays inactive and still marked as waiting.
    EXPECT_EQ(pool->WaitingCount(1), 1u);
    const SceneObject& lost = pool->Owner().Find("1 pool")->ChildAt(0);
    EXPECT_FALSE(lost.ActiveSelf());
    EXPECT_TRUE(lost.GetComponent<PoolObject>()->inPool);
}

TEST_F(ObjectsPoolTest, AReturnedCopyGoesBackUnderItsContainerWhereverItWas) {
    const Handle<SceneObject> copy = Spawn(1, {4, 5, 6});
    SceneObject& elsewhere = world.CreateObject("Elsewhere");
    elsewhere.GetTransform().SetLocalPosition({10, 0, 0});
    // The second argument keeps the world position, so under a parent at x = 10 the local x
    // becomes -6. The return must keep the world position as well, which is why (4, 5, 6) is
    // expected at the end.
    copy->SetParent(&elsewhere, true);
    pool->ReturnToPool(copy);
    EXPECT_EQ(copy->ParentObject(), pool->Owner().Find("1 pool"));
    EXPECT_EQ(copy->GetTransform().Position(), (Vector3{4, 5, 6}));
}

TEST_F(ObjectsPoolTest, ASecondManagerRemovesItselfAndTheFirstStays) {
    ObjectsPool& second = MakeManager({{3, bullet->Self(), 1}});
    // The handle is taken before the step because the reference to the second manager is no longer
    // valid once its object has been removed; the handle then reads as empty.
    const Handle<SceneObject> secondObject = second.Owner().Self();
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(ObjectsPool::Instance.Get(), pool);
}

TEST(ObjectsPoolSetUpTest, ARepeatedIdIsReportedAndBuildsNoFurtherPools) {
    Engine::World world;
    SceneObject& bullet = world.Template("bullet", [](SceneObject&) {});
    SceneObject& object = world.CreateObject("Pool");
    object.SetActive(false);
    ObjectsPool& manager = object.AddComponent<ObjectsPool>();
    manager.SetPools({{1, bullet.Self(), 1}, {1, bullet.Self(), 1}, {2, bullet.Self(), 1}});
    Engine::LogCapture log;
    // Activation builds the first pool and stops at the repeated id. Pool 2 comes after it in the
    // list and is not built either, so there is one container and a spawn from pool 2 gives
    // nothing.
    object.SetActive(true);

    EXPECT_EQ(object.ChildCount(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Pool with type 1 is set up twice; the pools from there on are not "
                             "built"));
    EXPECT_FALSE(manager.SpawnObject(2, {}, {}));
}

}  // namespace
}  // namespace BaseModule::Pool
