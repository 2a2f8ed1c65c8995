#pragma once

#include <ostream>

#include "app/HostOptions.h"

// The window module's entry points, looked up by these names once it is loaded.
#define BOXING_WINDOW_RUN_WINDOWED "BoxingRunWindowed"
#define BOXING_WINDOW_RUN_SCREENSHOT "BoxingRunScreenshot"

namespace Host {
using WindowEntry = int (*)(const Options& options, std::ostream& trace, std::ostream& errors);
}
