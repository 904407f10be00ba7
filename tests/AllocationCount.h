#pragma once
// A test binary built with AllocationCount.cpp replaces operator new to count allocations.
#include <cstdint>

namespace testsupport {

// Allocations made so far by the calling thread.
std::uint64_t ThreadAllocations();

}  // namespace testsupport
