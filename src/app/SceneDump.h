#pragma once

#include <iosfwd>

namespace Host {

// Prints the scene of build index `buildIndex` as scene-file JSON, every field of every
// component with its value, as its files give it before it runs. Returns the exit code: 0, or 2
// with a line on `errors` when there is no such scene, 1 when its files have errors.
int DumpScene(int buildIndex, std::ostream& out, std::ostream& errors);

}  // namespace Host
