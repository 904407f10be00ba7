#include "engine/core/SingletonRegistry.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

namespace {
struct Entry {
    const void* key;
    SingletonRegistry::Destroy destroy;
};
// Never freed: singletons may register during static destruction.
std::vector<Entry>& Entries() {
    static auto* entries = new std::vector<Entry>();
    return *entries;
}
// The thing being destroyed: touching its own state while it goes does not register it again.
const void* g_destroying = nullptr;
auto Find(const void* key) {
    auto& entries = Entries();
    return std::find_if(entries.begin(), entries.end(), [key](const Entry& e) { return e.key == key; });
}
}  // namespace

void SingletonRegistry::Add(const void* key, Destroy destroy) {
    if (key != g_destroying && Find(key) == Entries().end()) Entries().push_back({key, destroy});
}

void SingletonRegistry::Remove(const void* key) {
    auto it = Find(key);
    if (it != Entries().end()) Entries().erase(it);
}

bool SingletonRegistry::Contains(const void* key) {
    return Find(key) != Entries().end();
}

std::size_t SingletonRegistry::size() {
    return Entries().size();
}

void SingletonRegistry::DestroyAll() {
    Engine::Reset();
    auto& entries = Entries();
    // Far more than there are singletons: only managers that keep making each other get here.
    constexpr int kMostDestroys = 100000;
    for (int destroyed = 0; !entries.empty(); ++destroyed) {
        if (destroyed == kMostDestroys)
            throw std::logic_error("singletons keep making each other while they are destroyed");
        const Entry last = entries.back();
        entries.pop_back();
        g_destroying = last.key;
        try {
            last.destroy();
        } catch (...) {
            g_destroying = nullptr;
            throw;
        }
        g_destroying = nullptr;
    }
}

}  // namespace engine
