#pragma once

#include <ostream>

#include "app/HostOptions.h"

namespace Host {

// Runs scene 0 with no window at a fixed step of 1/60 s, as fast as the machine goes, with the
// scripted player at the controls, until the asked-for number of fights is over. Returns the
// process's exit code.
int RunHeadless(const Options& options, std::ostream& trace, std::ostream& errors);

}  // namespace Host
