#pragma once

#include <string_view>

namespace Statistics {

// Names of level-progress events, for games that report them. {0} and {1} are composite-format
// placeholders that the sender fills: a level number where the name says Number, a star count
// where it says Stars.
struct StatEvents {
    StatEvents() = delete;

    static constexpr std::string_view ProgressGroup = "progress";
    static constexpr std::string_view ProgressLoadLevel = "progress_load_level";
    static constexpr std::string_view ProgressLoadLevelNumber = "progress_load_level_{0}";
    static constexpr std::string_view ProgressLevelPassed = "progress_level_passed";
    static constexpr std::string_view ProgressLevelPassedNumber = "progress_level_passed_{0}";
    static constexpr std::string_view ProgressLevelPassedWithStars =
        "progress_level_passed_stars_{0}";
    static constexpr std::string_view ProgressLevelPassedNumberWithStars =
        "progress_level_passed_{0}_stars_{1}";
    static constexpr std::string_view ProgressLevelFailed = "progress_level_failed_{0}";
};

}  // namespace Statistics
