#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GalleryTour.h"
#include "app/HeadlessHost.h"
#include "app/HostOptions.h"
#include "app/StallGuard.h"
#include "base/pool/ObjectsPool.h"
#include "base/tools/ui/PageScrollRect.h"
#include "game/gallery/PoolRain.h"
#include "game/scenes/GalleryScene.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/prefs/TemporaryFolder.h"
#include "platform/render/MeshFilter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TextLabel.h"

namespace Host {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// The gallery as a headless run shows it, frame by frame, with its scripted visitor.
class GalleryRunTest : public ::testing::Test {
protected:
    GalleryRunTest() {
        Engine::Application::Attach(world);
        world.Service<Engine::UI::Screen>().SetSize(720, 1280);
        GalleryScene::Register(world);
        world.LoadScene(GalleryScene::BuildIndex);
    }

    void Frame() {
        tour.BeforeFrame(world);
        world.Step(FrameTime);
    }

    static std::size_t CopiesOf(const BaseModule::Pool::ObjectsPool& pool, int id) {
        const Engine::SceneObject* container = pool.Owner().Find(std::to_string(id) + " pool");
        return container != nullptr ? container->ChildCount() : 0;
    }

    Engine::SceneObject* Root(const std::string& name) {
        Engine::Scene& scene = world.ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            if (scene.RootAt(i).Name() == name) {
                return &scene.RootAt(i);
            }
        }
        return nullptr;
    }

    BaseModule::Tools::UI::PageScrollRect& Pager() {
        return *world.FindAnyComponent<BaseModule::Tools::UI::PageScrollRect>();
    }

    Engine::World world;
    GalleryTour tour;
};

TEST_F(GalleryRunTest, TheVisitorTurnsEveryPageThroughTheButtonAndLeavesWithEscape) {
    std::vector<int> pages;
    for (int frame = 0; frame < 60 * 20 && !world.QuitRequested(); ++frame) {
        Frame();
        if (pages.empty() || pages.back() != Pager().CurrentPageIndex()) {
            pages.push_back(Pager().CurrentPageIndex());
        }
    }
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(tour.PagesTurned(), 3);
    EXPECT_TRUE(world.QuitRequested());
    // Each turn two seconds after the last, and Escape two seconds after the last turn.
    EXPECT_NEAR(world.GetTime().time, 4 * GalleryTour::SecondsPerPage, 0.1);
}

TEST_F(GalleryRunTest, TheMeshPageFillsItsFourOutlines) {
    while (Pager().CurrentPageIndex() != 1) {
        Frame();
    }
    // The shapes come on as their page slides into view, and fill their outlines as they start.
    for (int frame = 0; frame < 3; ++frame) {
        Frame();
    }
    std::vector<std::size_t> triangles;
    for (const char* name : {"Square", "L", "Star", "Concave"}) {
        ASSERT_NE(Root("Shapes"), nullptr);
        Engine::SceneObject* shape = Root("Shapes")->Find(name);
        ASSERT_NE(shape, nullptr) << name;
        const auto filter = shape->GetComponent<Engine::MeshFilter>();
        ASSERT_TRUE(filter && filter->Mesh()) << name;
        triangles.push_back(filter->Mesh()->Triangles().size() / 3);
    }
    // n - 2 triangles for an outline of n corners.
    EXPECT_EQ(triangles, (std::vector<std::size_t>{2, 4, 8, 6}));
}

TEST_F(GalleryRunTest, ThePoolPageRainsCopiesAndTakesThemAllBackWhenLeft) {
    while (Pager().CurrentPageIndex() != 2) {
        Frame();
    }
    for (int frame = 0; frame < 90; ++frame) {
        world.Step(FrameTime);
    }
    const auto rain = world.FindAnyComponent<Gallery::PoolRain>();
    ASSERT_TRUE(rain && rain->counter);
    const auto pool = BaseModule::Pool::ObjectsPool::Instance;
    ASSERT_TRUE(pool);
    const std::size_t waiting = pool->WaitingCount(rain->poolId);
    // One copy every 0.15 s for a second and a half, none off the page yet: the pool of 8 has
    // grown by one. The falling copies hang below the rain, which stands on the page, so that they
    // slide with it.
    EXPECT_EQ(waiting, 0u);
    EXPECT_EQ(rain->counter->Text(), "The pool holds 9 copies: 9 falling, 0 waiting");
    EXPECT_EQ(CopiesOf(*pool, 1), 0u);
    EXPECT_EQ(rain->Owner().ChildCount(), 2u + 9u);

    while (Pager().CurrentPageIndex() != 3) {
        Frame();
    }
    // The rain stops once the last pixel of its page has left the view.
    for (int frame = 0; frame < 180 && world.FindAnyComponent<Gallery::PoolRain>(); ++frame) {
        Frame();
    }
    EXPECT_FALSE(world.FindAnyComponent<Gallery::PoolRain>());
    EXPECT_GE(pool->WaitingCount(1), 10u);
    EXPECT_EQ(pool->WaitingCount(1), CopiesOf(*pool, 1));
}

TEST_F(GalleryRunTest, AVisitorWhoStaysOnAPageIsNoStall) {
    // The pager can always be pressed, however long the visitor looks.
    StallGuard guard(world);
    std::string stalled;
    for (int frame = 0; frame < 60 * 70 && stalled.empty(); ++frame) {
        world.Step(FrameTime);
        stalled = guard.AfterFrame(world);
    }
    EXPECT_EQ(stalled, "");
}

TEST(GallerySceneFileTest, ItsFilesReadCleanly) {
    EXPECT_EQ(GalleryScene::Check(), std::vector<std::string>{});
}

TEST(GalleryHeadlessTest, AHeadlessGalleryRunEndsOnItsOwn) {
    Engine::Testing::TemporaryFolder folder;
    Options options;
    options.gallery = true;
    options.headless = true;
    options.dataDirectory = folder.Path();
    std::ostringstream out;
    std::ostringstream errors;
    EXPECT_EQ(RunHeadless(options, out, errors), 0);
    EXPECT_EQ(errors.str(), "");
}

// A headless gallery run recorded with --record, then fed back with --replay in place of the
// tour: the recorded Escape leaves from the same page, and a recording without it ends still open.
struct GalleryReplayCase {
    const char* name;
    bool dropEscape;
    int exitCode;
    const char* errors;
};

class GalleryReplayTest : public ::testing::TestWithParam<GalleryReplayCase> {
protected:
    int Run(Options options, std::ostringstream& errors) {
        options.gallery = true;
        options.headless = true;
        options.dataDirectory = folder.Path() / "data";
        std::ostringstream out;
        return RunHeadless(options, out, errors);
    }

    Engine::Testing::TemporaryFolder folder;
};

TEST_P(GalleryReplayTest, ARecordedGalleryRunReplaysToTheSameEnd) {
    Options recordRun;
    recordRun.record = folder.Path() / "gallery.jsonl";
    std::ostringstream recordErrors;
    ASSERT_EQ(Run(recordRun, recordErrors), 0) << recordErrors.str();

    std::ifstream recorded(*recordRun.record);
    std::ofstream replayFile(folder.Path() / "replay.jsonl");
    int escapes = 0;
    for (std::string line; std::getline(recorded, line);) {
        const bool escape = line.find("\"key_down\"") != std::string::npos;
        escapes += escape ? 1 : 0;
        if (!(escape && GetParam().dropEscape)) {
            replayFile << line << '\n';
        }
    }
    replayFile.close();
    ASSERT_EQ(escapes, 1) << "the tour leaves with one key press";

    Options replayRun;
    replayRun.replay = folder.Path() / "replay.jsonl";
    std::ostringstream replayErrors;
    EXPECT_EQ(Run(replayRun, replayErrors), GetParam().exitCode);
    EXPECT_EQ(replayErrors.str(), GetParam().errors);
}

INSTANTIATE_TEST_SUITE_P(
    Recordings, GalleryReplayTest,
    ::testing::Values(GalleryReplayCase{"AsRecorded", false, 0, ""},
                      GalleryReplayCase{"WithoutItsEscape", true, 1,
                                        "boxing: the recording ended on page 3 without leaving "
                                        "the gallery\n"}),
    [](const ::testing::TestParamInfo<GalleryReplayCase>& test) { return test.param.name; });

}  // namespace
}  // namespace Host
