/*
 * Replaces the global allocation operators so that each request through them is counted before it
 * goes to the C library's heap. The three helpers call CountAllocation, which raises a counter for
 * the calling thread and one for the process, and tests read both through the testsupport
 * functions. The delete operators count nothing, so the numbers are requests made, not blocks
 * still held.
 */
#include "AllocationCount.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

// This binary's allocations, counted per thread and for the whole process.
namespace {
// Needs no locking, as each thread raises and reads its own copy.
thread_local std::uint64_t tAllocations = 0;
std::atomic<std::uint64_t> gAllocations{0};

// A request for 0 bytes becomes 1, because malloc(0) may return null and that would be taken for a
// failure.
void* Counted(std::size_t size) {
    testsupport::CountAllocation();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* CountedAligned(std::size_t size, std::align_val_t align) {
    testsupport::CountAllocation();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc is given a multiple of the alignment: 40 bytes at alignment 32 become (40 +
    // 31) / 32 * 32 = 64. A size of 0 stays 0 here and is replaced by one whole alignment unit
    // below.
    const std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a)) return p;
    throw std::bad_alloc();
}
// Reports failure by returning null instead of throwing; the failed request has been counted all
// the same.
void* CountedNoThrow(std::size_t size) noexcept {
    testsupport::CountAllocation();
    return std::malloc(size ? size : 1);
}
}  // namespace

std::uint64_t testsupport::ThreadAllocations() {
    return tAllocations;
}
std::uint64_t testsupport::ProcessAllocations() {
    return gAllocations.load(std::memory_order_relaxed);
}
// Must not allocate with operator new itself, or it would call itself without end. Relaxed order
// is enough because the total guards no other data.
void testsupport::CountAllocation() {
    ++tAllocations;
    gAllocations.fetch_add(1, std::memory_order_relaxed);
}

void* operator new(std::size_t size) {
    return Counted(size);
}
void* operator new[](std::size_t size) {
    return Counted(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNoThrow(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedNoThrow(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return CountedAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return CountedAligned(size, align);
}
// free fits every form of delete here, since both malloc and aligned_alloc hand out blocks that
// free accepts.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
