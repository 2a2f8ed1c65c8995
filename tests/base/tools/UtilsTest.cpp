/*
 * Checks the conversion of time points to whole Unix seconds, with fixed inputs and against the
 * system clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "base/tools/Utils.h"

namespace BaseModule::Tools {
namespace {

using std::chrono::milliseconds;
using std::chrono::system_clock;

TEST(UtilsTest, UnixSecondsAreWholeSecondsSince1970RoundedTowardZero) {
    EXPECT_EQ(Utils::GetUnixSeconds(system_clock::time_point(milliseconds(1900))), 1);
    EXPECT_EQ(Utils::GetUnixSeconds(system_clock::time_point(milliseconds(0))), 0);
    // Minus 1.9 s gives -1, where rounding down would give -2.
    EXPECT_EQ(Utils::GetUnixSeconds(system_clock::time_point(milliseconds(-1900))), -1);
    EXPECT_EQ(Utils::GetUnixSeconds(system_clock::time_point(milliseconds(1766534400123))),
              1766534400);

    const auto now = static_cast<std::int64_t>(std::time(nullptr));
    // The clocks are read one after the other, so a second may turn between them.
    EXPECT_NEAR(static_cast<double>(Utils::GetUnixSeconds()), static_cast<double>(now), 2.0);
}

}  // namespace
}  // namespace BaseModule::Tools
