#include "engine/services/MemoryPrefsStore.h"

namespace engine {

bool MemoryPrefsStore::LoadAll(PrefsMap& out, const PrefsReport&) {
    out = committed_;
    return true;
}

bool MemoryPrefsStore::Commit(const PrefsChanges& changes, const PrefsReport&) {
    // Built aside and swapped in, so a failed allocation leaves the old state whole.
    PrefsMap next = changes.deleteAll ? PrefsMap{} : committed_;
    for (const auto& [key, value] : changes.entries) {
        if (value)
            next.insert_or_assign(key, *value);
        else if (auto it = next.find(key); it != next.end())
            next.erase(it);
    }
    committed_.swap(next);
    return true;
}

}  // namespace engine
