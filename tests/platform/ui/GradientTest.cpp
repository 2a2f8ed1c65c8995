/*
 * Evaluates gradients at chosen times and compares the colours, in the blending mode first and
 * then in the fixed one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/Gradient.h"

namespace Engine::UI {
namespace {

void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(GradientTest, EvaluatesBetweenAndBeyondItsKeys) {
    // Given out of order: the gradient sorts its keys.
    const Gradient gradient({{{0, 0, 1, 1}, 1.0f}, {{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}},
                            {{0.0f, 0.0f}, {1.0f, 1.0f}});
    struct Case {
        float time;
        Color color;
    };
    // Alpha runs from 0 to 1 along its own keys, so it equals the time and the alpha inside the
    // colour keys has no effect. At 0.25, halfway from red to green, each gives 0.5. Times outside
    // the keys take the nearest end, and NAN takes the start.
    const Case cases[] = {
        {-0.25f, {1, 0, 0, 0}},
        {0.0f, {1, 0, 0, 0}},
        {0.25f, {0.5f, 0.5f, 0, 0.25f}},
        {0.5f, {0, 1, 0, 0.5f}},
        {0.75f, {0, 0.5f, 0.5f, 0.75f}},
        {1.5f, {0, 0, 1, 1}},
        {NAN, {1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        ExpectColor(gradient.Evaluate(c.time), c.color);
    }
}

TEST(GradientTest, FixedModeHoldsEachKeyUpToItsTime) {
    Gradient gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 1, 0, 1}, 0.5f}, {{0, 0, 1, 1}, 1.0f}}, {});
    gradient.SetMode(GradientMode::Fixed);

    // 0.3 lies between the keys at 0 and 0.5 and takes the later one, which still holds at exactly
    // 0.5.
    ExpectColor(gradient.Evaluate(0.3f), {0, 1, 0, 1});
    ExpectColor(gradient.Evaluate(0.5f), {0, 1, 0, 1});
    ExpectColor(gradient.Evaluate(0.51f), {0, 0, 1, 1});
    ExpectColor(Gradient().Evaluate(0.7f), Color::White());
}

}  // namespace
}  // namespace Engine::UI
