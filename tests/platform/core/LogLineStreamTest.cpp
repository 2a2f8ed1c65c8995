/*
 * Streams text into a LogLineStream and checks that each newline sends one line to the log, and
 * that destroying the stream sends the unfinished rest.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/LogLineStream.h"

namespace Engine {
namespace {

TEST(LogLineStreamTest, EachLineIsOneLogLineOfItsLevelAndTheLastIsNotLost) {
    LogCapture log;
    {
        LogLineStream errors(LogLevel::Error);
        errors << "boxing: " << 3 << " broken";
        EXPECT_TRUE(log.Lines().empty()) << "a line waits for its end";
        // The first newline ends the waiting line, the second an empty one.
        errors << "\n\nboxing: cut short";
    }
    EXPECT_EQ(log.Lines(), (std::vector<LogLine>{{LogLevel::Error, "boxing: 3 broken"},
                                                 {LogLevel::Error, ""},
                                                 {LogLevel::Error, "boxing: cut short"}}));
}

}  // namespace
}  // namespace Engine
