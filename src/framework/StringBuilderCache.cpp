/*
 * Keeps one spare string per thread. Acquire moves it out and Release moves it back, so a second
 * Acquire before the Release gets a new buffer.
 */
#include "framework/StringBuilderCache.h"

#include <optional>
#include <utility>

namespace {
thread_local std::optional<std::string> _cache;
}

std::string StringBuilderCache::Acquire(int capacity) {
    const size_t want = capacity > 0 ? static_cast<size_t>(capacity) : 0;
    if (_cache && _cache->capacity() >= want) {
        std::string sb = std::move(*_cache);
        _cache.reset();
        sb.clear();
        return sb;
    }
    std::string sb;
    sb.reserve(want);
    return sb;
}

void StringBuilderCache::Release(std::string&& builder) {
    if (builder.capacity() <= static_cast<size_t>(MAX_BUILDER_SIZE)) _cache = std::move(builder);
}

std::string StringBuilderCache::GetStringAndRelease(std::string&& builder) {
    // Copied rather than moved, so the capacity stays with the builder for Release to keep.
    std::string result = builder;
    Release(std::move(builder));
    return result;
}
