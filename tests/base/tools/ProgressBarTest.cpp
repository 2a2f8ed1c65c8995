/*
 * Drives a progress bar through direct writes and smooth moves, and checks its fill image, its
 * caption and its finish event. A direct write clamps, draws at once and raises nothing. A smooth
 * move takes its first step inside the call and another on each world step, and raises the event
 * on the step after it arrives; a later write or move replaces it. The fixture owns the world,
 * keeps raw pointers to the bar and its two drawings, and counts the events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/tools/ui/ProgressBar.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/device/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

namespace BaseModule::Tools::UI {
namespace {

using Engine::Handle;
using Engine::SceneObject;
using Engine::UI::Image;
using Engine::UI::TextLabel;

constexpr float FrameTime = 1.0f / 60.0f;

// A bar with a fill image and a caption, in a world that has run one frame at 60 frames per
// second, so that a move started now steps by a sixtieth of a second as one started in a frame
// would. The device speaks English, whose numbers the captions below are written in.
class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() {
        Engine::Application::SetSystemLanguageOverride("en");
        SceneObject& object = world.CreateObject("HealthBar");
        bar = &object.AddComponent<ProgressBar>();
        fill = &world.CreateObject("Fill", &object).AddComponent<Image>();
        fill->SetType(Engine::UI::ImageType::Filled);
        caption = &world.CreateObject("Caption", &object).AddComponent<TextLabel>();
        bar->SetProgressBarImage(Handle<Image>(fill));
        bar->SetPercentLabel(Handle<TextLabel>(caption));
        bar->UpdateFinished.Subscribe([this] { ++finished; });
        world.Step(FrameTime);
    }
    ~ProgressBarTest() override { Engine::Application::SetSystemLanguageOverride(""); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Step(FrameTime);
        }
    }

    Engine::World world;
    ProgressBar* bar = nullptr;
    Image* fill = nullptr;
    TextLabel* caption = nullptr;
    // Counts over the whole test and is not reset by Init, so the expected values are totals.
    int finished = 0;
};

TEST_F(ProgressBarTest, InitFillsAndCaptionsAsAPercentage) {
    bar->Init(100, 100);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 1.0f);
    EXPECT_EQ(caption->Text(), "100%");
    EXPECT_TRUE(bar->IsFinished());

    // 1 of 8 is 12.5 percent; outside a smooth move the caption keeps the fraction.
    bar->Init(1, 8);
    EXPECT_EQ(caption->Text(), "12.5%");
    EXPECT_FALSE(bar->IsFinished());
}

// 75 a second is 1.25 a frame: the call itself shows 98.75, the fifteenth frame reaches 80, and
// the sixteenth only raises the event, which makes 17 entries with 80% twice.
TEST_F(ProgressBarTest, SmoothMoveStepsInWholeUnitsAndFinishesAFrameAfterArriving) {
    bar->Init(100, 100);
    bar->SetUpdateSpeed(75);
    bar->IncrementProgress(-20, true);

    std::vector<std::string> shown{caption->Text()};
    // The size limit ends the loop if the event never comes.
    while (finished == 0 && shown.size() < 100) {
        Frames(1);
        shown.push_back(caption->Text());
    }
    // 1.25 per frame, shown by its whole part; the last entry is the frame that raised.
    EXPECT_EQ(shown, (std::vector<std::string>{"98%", "97%", "96%", "95%", "93%", "92%", "91%",
                                               "90%", "88%", "87%", "86%", "85%", "83%", "82%",
                                               "81%", "80%", "80%"}));
    Frames(5);
    EXPECT_EQ(finished, 1);
    EXPECT_FLOAT_EQ(bar->Progress(), 80.0f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.8f);
}

TEST_F(ProgressBarTest, ImmediateUpdatesClampAndRaiseNothing) {
    struct Case {
        float start;
        float update;
        bool increment;
        const char* caption;
    };
    // Results beyond the range stop at its ends: 150 becomes 100, -5 becomes 0, and 90 + 30
    // becomes 100.
    for (const Case& c : {Case{100, -20, true, "80%"}, Case{50, 150, false, "100%"},
                          Case{50, -5, false, "0%"}, Case{90, 30, true, "100%"}}) {
        bar->Init(c.start, 100);
        if (c.increment) {
            bar->IncrementProgress(c.update, false);
        } else {
            bar->UpdateProgress(c.update, false);
        }
        EXPECT_EQ(caption->Text(), c.caption) << c.start << " by " << c.update;
    }
    // A few frames more would expose an event that is raised late.
    Frames(3);
    EXPECT_EQ(finished, 0);
}

// At 2 per frame, 3 goes to 1 in the call and to 0 on the first frame, where the clamp holds it,
// and the event follows on the second.
TEST_F(ProgressBarTest, SmoothMoveBelowZeroEndsAtZero) {
    bar->Init(3, 100);
    bar->SetUpdateSpeed(120);  // 2 per frame
    bar->UpdateProgress(-5, true);
    Frames(5);
    EXPECT_EQ(bar->Progress(), 0.0f);
    EXPECT_EQ(caption->Text(), "0%");
    EXPECT_EQ(finished, 1);
}

TEST_F(ProgressBarTest, MoveToTheCurrentValueFinishesAtOnce) {
    bar->Init(40, 100);
    bar->UpdateProgress(40, true);
    // With no distance to cover, the event comes inside the call, before any frame.
    EXPECT_EQ(finished, 1);
    Frames(3);
    EXPECT_EQ(finished, 1);
}

TEST_F(ProgressBarTest, ProgressPercentTruncates) {
    // 2 of 3 is 66.67 percent, so rounding to the nearest would give 67.
    bar->Init(2, 3);
    EXPECT_EQ(bar->ProgressPercent(), 66);
    bar->Init(3, 3);
    EXPECT_EQ(bar->ProgressPercent(), 100);
}

TEST_F(ProgressBarTest, CaptionWithoutPercentShowsCurrentSlashMaximum) {
    bar->SetShowPercent(false);
    bar->Init(37, 100);
    EXPECT_EQ(caption->Text(), "37 / 100");
    bar->Init(2.5f, 10);
    EXPECT_EQ(caption->Text(), "2.5 / 10");
}

TEST_F(ProgressBarTest, NonPositiveMaximumWarnsAndLeavesTheDrawingAlone) {
    bar->Init(30, 100);
    Engine::LogCapture log;
    // The new values are taken even though nothing is redrawn: progress 30 is clamped to the
    // maximum of 0, and the percentage reads 0 instead of coming from a division by zero.
    bar->Init(30, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Max progres must be greater than 0"));
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.3f);
    EXPECT_EQ(caption->Text(), "30%");
    EXPECT_EQ(bar->Progress(), 0.0f);  // clamped to the maximum
    EXPECT_EQ(bar->ProgressPercent(), 0);
}

TEST_F(ProgressBarTest, BarWithoutCaptionDrawsOnlyTheFill) {
    bar->SetPercentLabel(nullptr);
    caption->SetText("untouched");
    bar->Init(25, 50);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.5f);
    EXPECT_EQ(caption->Text(), "untouched");
}

TEST_F(ProgressBarTest, DestroyedBarEndsItsMoveWithoutFinishing) {
    bar->Init(100, 100);
    bar->IncrementProgress(-50, true);
    // The bar is gone after this, so only the fixture's counter is read.
    world.DestroyImmediate(bar->Owner());
    Frames(60);
    EXPECT_EQ(finished, 0);
}

TEST_F(ProgressBarTest, NewSmoothMoveSupersedesTheRunningOne) {
    bar->Init(100, 100);
    bar->SetUpdateSpeed(60);  // 1 per frame
    bar->UpdateProgress(50, true);
    Frames(4);
    // 99 in the call, then four frames down to 95. The next target lies above, so the direction
    // turns: 96 in the call, 97 one frame later, and only this second move raises the event.
    EXPECT_EQ(bar->Progress(), 95.0f);
    bar->UpdateProgress(97, true);
    Frames(10);
    EXPECT_EQ(bar->Progress(), 97.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(ProgressBarTest, DirectWriteStopsARunningMove) {
    bar->Init(100, 100);
    bar->SetUpdateSpeed(60);
    bar->IncrementProgress(-10, true);
    Frames(2);
    // The move stands at 97 here; had it gone on, 30 frames would be ample for it to reach 90 and
    // raise the event.
    bar->IncrementProgress(-100, false);  // a knockout drops the bar at once
    Frames(30);
    EXPECT_EQ(bar->Progress(), 0.0f);
    EXPECT_EQ(caption->Text(), "0%");
    EXPECT_EQ(finished, 0);
}

TEST_F(ProgressBarTest, FractionalTargetIsReachedExactly) {
    bar->SetShowPercent(false);
    bar->Init(0, 10);
    bar->SetUpdateSpeed(60);
    // The steps are 1, 1 and then a shorter 0.5, so the target is not overshot; the third frame
    // raises the event.
    bar->UpdateProgress(2.5f, true);
    std::vector<std::string> shown{caption->Text()};
    Frames(3);
    shown.push_back(caption->Text());
    EXPECT_EQ(shown, (std::vector<std::string>{"1 / 10", "2.5 / 10"}));
    EXPECT_EQ(finished, 1);
}

TEST_F(ProgressBarTest, TheCaptionWritesNumbersAsTheDevicesLanguageDoes) {
    // The language changes after the bar was set up, so the number format has to be looked up when
    // the caption is drawn.
    Engine::Application::SetSystemLanguageOverride("ru");
    bar->Init(1, 8);
    EXPECT_EQ(caption->Text(), "12,5%");
    bar->SetShowPercent(false);
    bar->Init(2.5f, 10);
    EXPECT_EQ(caption->Text(), "2,5 / 10");
}

TEST_F(ProgressBarTest, NonFiniteValuesAreRefusedAndChangeNothing) {
    bar->SetShowPercent(false);
    bar->Init(40, 100);
    bar->SetUpdateSpeed(60);
    bar->UpdateProgress(20, true);  // a smooth move under way, which a refusal leaves running
    // This is 39, as the call has already taken the first step down from 40.
    const float during = bar->Progress();
    const struct {
        const char* name;
        std::function<void(float)> call;
    } calls[] = {
        {"SetProgress", [&](float v) { bar->SetProgress(v); }},
        {"Init", [&](float v) { bar->Init(v, 100); }},
        {"Init", [&](float v) { bar->Init(50, v); }},
        {"UpdateProgress", [&](float v) { bar->UpdateProgress(v, true); }},
        {"UpdateProgress", [&](float v) { bar->UpdateProgress(v, false); }},
        {"IncrementProgress", [&](float v) { bar->IncrementProgress(v, true); }},
        {"SetUpdateSpeed", [&](float v) { bar->SetUpdateSpeed(v); }},
    };
    for (const float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          -std::numeric_limits<float>::infinity()}) {
        for (const auto& call : calls) {
            try {
                // Each call must throw before it changes anything, and its message must name the
                // method; an exception of another type is not caught here and fails the test.
                call.call(bad);
                ADD_FAILURE() << call.name << " took " << bad;
            } catch (const std::invalid_argument& error) {
                EXPECT_NE(std::string(error.what()).find(call.name), std::string::npos)
                    << error.what();
            }
        }
    }
    EXPECT_EQ(bar->Progress(), during);
    EXPECT_EQ(bar->UpdateSpeed(), 60.0f);
    // From 39, 19 frames reach 20 and the next one raises the event.
    Frames(30);
    EXPECT_EQ(caption->Text(), "20 / 100") << "the move arrived as if nothing had been asked";
    EXPECT_EQ(bar->ProgressPercent(), 20);
    EXPECT_EQ(finished, 1);
}

TEST_F(ProgressBarTest, InstantiatedCopyDrawsItsOwnImages) {
    SceneObject& original = world.Template("bar", [&](SceneObject& root) {
        ProgressBar& templateBar = root.AddComponent<ProgressBar>();
        templateBar.SetProgressBarImage(world.CreateObject("Fill", &root).AddComponent<Image>());
        templateBar.SetPercentLabel(world.CreateObject("Caption", &root).AddComponent<TextLabel>());
    });
    // The copy's handles must lead to its own children; if they still led to the template's, Init
    // would draw 0.25 into the original fill, which is expected to stay at 1.
    SceneObject& copy = world.Instantiate(original, nullptr);
    copy.GetComponent<ProgressBar>()->Init(1, 4);
    EXPECT_FLOAT_EQ(copy.Find("Fill")->GetComponent<Image>()->FillAmount(), 0.25f);
    EXPECT_EQ(copy.Find("Caption")->GetComponent<TextLabel>()->Text(), "25%");
    EXPECT_FLOAT_EQ(original.Find("Fill")->GetComponent<Image>()->FillAmount(), 1.0f);
}

}  // namespace
}  // namespace BaseModule::Tools::UI
