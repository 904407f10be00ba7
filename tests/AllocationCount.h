#pragma once
// This binary replaces operator new to count allocations (AllocationCount.cpp).
#include <cstdint>

namespace enginetest {

// Allocations made so far by the calling thread.
std::uint64_t ThreadAllocations();

}  // namespace enginetest
