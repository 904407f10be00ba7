#pragma once
// A binary built with AllocationCount.cpp replaces operator new to count allocations (the tests
// with allocation checks, and the benchmarks).
#include <cstdint>

namespace testsupport {

// Allocations made so far by the calling thread.
std::uint64_t ThreadAllocations();
// Allocations made so far by every thread of the process.
std::uint64_t ProcessAllocations();
// Counts one allocation made outside operator new (e.g. by a C library's own allocator).
void CountAllocation();

}  // namespace testsupport
