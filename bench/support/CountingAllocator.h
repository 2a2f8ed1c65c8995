// Benchmarks that report heap use link CountingAllocator.cpp, which replaces the global
// allocation functions of the whole program with ones that count.
#pragma once

#include <cstdint>

namespace BenchSupport {

// Calls of operator new since the program started.
std::int64_t HeapAllocations();

}  // namespace BenchSupport
