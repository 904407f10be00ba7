#pragma once
#include <string>

// One reusable text buffer per thread, so building log lines does not allocate every time.
class StringBuilderCache {
  public:
    static constexpr int MAX_BUILDER_SIZE = 512;

    // The cached buffer, emptied, when it holds at least `capacity`; otherwise a new one.
    static std::string Acquire(int capacity);
    // Keeps the buffer for reuse when its capacity is at most MAX_BUILDER_SIZE.
    static void Release(std::string&& builder);
    static std::string GetStringAndRelease(std::string&& builder);
};
