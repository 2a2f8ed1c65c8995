#pragma once

#include "statistics/IStatisticHandler.h"

namespace Statistics {

// A network that receives named events only: levels and advertisements are not for it, and those
// calls do nothing.
class NamedEventHandler : public IStatisticHandler {
public:
    void NewLevel(std::int32_t, std::string_view) final {}
    void AdClicked(std::int32_t, std::string_view, std::string_view, float, std::string_view,
                   std::string_view) final {}
    void AdWatched(std::int32_t, std::string_view, std::string_view, float, std::string_view,
                   std::string_view) final {}
};

}  // namespace Statistics
