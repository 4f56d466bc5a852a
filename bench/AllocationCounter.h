#pragma once

#include <atomic>
#include <cstddef>

// Counts every heap allocation of the process; benchmarks read it around a frame to show
// that the steady-state frame path does not allocate.
namespace bench {
extern std::atomic<std::size_t> gAllocations;
inline std::size_t allocations() { return gAllocations.load(std::memory_order_relaxed); }
} // namespace bench
