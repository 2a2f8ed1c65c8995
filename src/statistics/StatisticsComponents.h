#pragma once

namespace Statistics {

// Makes the analytics dispatcher known to scene files as "Statistic". Once per program, after the
// engine's.
void RegisterComponents();

}  // namespace Statistics
