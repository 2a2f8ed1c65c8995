/*
 * Checks a sprite lookup that ignores case, and the rule for which manager serves as the shared
 * instance. Activating a manager sets it up: its sprites are keyed by lower-case name, and if that
 * succeeds it becomes the instance and its object belongs to the keep-alive scene. A name clash or
 * an entry without a sprite logs one error and leaves the earlier manager in place.
 */
#include <gtest/gtest.h>

#include "base/tools/ResourceManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace BaseModule::Tools {
namespace {

using Engine::UI::MakeSprite;
using Engine::UI::SpritePtr;

class ResourceManagerTest : public ::testing::Test {
protected:
    ResourceManager& Manager(std::vector<SpritePtr> sprites) {
        Engine::SceneObject& object = world.CreateObject("Resources");
        // Kept inactive until the list is filled, because the set-up runs on activation; otherwise
        // it would work on an empty list.
        object.SetActive(false);
        ResourceManager& manager = object.AddComponent<ResourceManager>();
        manager.spites = std::move(sprites);
        object.SetActive(true);
        return manager;
    }

    Engine::World world;
    SpritePtr lower = MakeSprite("coin", {8, 8});
    SpritePtr upper = MakeSprite("STAR", {8, 8});
};

TEST_F(ResourceManagerTest, FindsSpritesWhateverTheCaseOfEitherName) {
    ResourceManager& manager = Manager({lower, upper});
    EXPECT_EQ(ResourceManager::Instance().Get(), &manager);
    EXPECT_EQ(manager.Owner().GetScene(), &world.KeepAliveScene());
    EXPECT_EQ(manager.GetSprite("COIN"), lower);
    EXPECT_EQ(manager.GetSprite("star"), upper);
    EXPECT_EQ(manager.GetSprite("Star"), upper);
}

TEST_F(ResourceManagerTest, AMissingNameIsWarnedAboutInLowerCase) {
    ResourceManager& manager = Manager({lower});
    // Opened after the set-up, so the one expected line comes from the lookup.
    Engine::LogCapture log;
    EXPECT_EQ(manager.GetSprite("Heart"), nullptr);
    EXPECT_EQ(log.Lines(), (std::vector<Engine::LogLine>{
                               {Engine::LogLevel::Warning, "Can`t find sprite with key: heart"}}));
}

TEST_F(ResourceManagerTest, ALaterManagerReplacesAnEarlierOneUnlessTwoNamesClash) {
    Manager({lower});
    ResourceManager& later = Manager({upper});
    EXPECT_EQ(ResourceManager::Instance().Get(), &later);

    Engine::LogCapture log;
    // "coin" and "Coin" make the same key in lower case, although they are two different sprites.
    Manager({lower, MakeSprite("Coin", {4, 4})});
    EXPECT_EQ(ResourceManager::Instance().Get(), &later);
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error);
}

// A list that cannot be keyed in full is a set-up error: the manager logs one error and does not
// take over, whether two names clash or an entry holds no sprite.
TEST_F(ResourceManagerTest, AMissingEntryFailsTheSetUpAsAClashingNameDoes) {
    ResourceManager& earlier = Manager({upper});
    Engine::LogCapture log;
    // The null entry sits between two usable sprites: the error names its index, 1, and the good
    // entries around it do not save the set-up.
    ResourceManager& broken = Manager({lower, nullptr, MakeSprite("heart", {4, 4})});
    EXPECT_EQ(ResourceManager::Instance().Get(), &earlier);
    EXPECT_NE(broken.Owner().GetScene(), &world.KeepAliveScene());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0], (Engine::LogLine{Engine::LogLevel::Error,
                                               "ResourceManager on \"Resources\": spites[1] holds "
                                               "no sprite; this manager is not used"}));
}

}  // namespace
}  // namespace BaseModule::Tools
