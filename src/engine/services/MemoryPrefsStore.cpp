#include "engine/services/MemoryPrefsStore.h"

namespace engine {

bool MemoryPrefsStore::LoadAll(PrefsMap& out, const PrefsReport&) {
    out = committed_;
    return true;
}

bool MemoryPrefsStore::Commit(const PrefsChanges& changes, const PrefsReport&) {
    if (changes.deleteAll) {
        // Built aside and swapped in, so a failed allocation leaves the old state whole.
        PrefsMap next;
        for (const auto& [key, value] : changes.entries)
            if (value) next.insert_or_assign(key, *value);
        committed_.swap(next);
        return true;
    }
    // First everything that can fail: room in the kept strings, new entries made aside. Then the
    // changes go in without allocating, so a failure leaves the old state whole and a save of
    // unchanged-size values allocates nothing.
    PrefsMap added;
    for (const auto& [key, value] : changes.entries) {
        if (!value) continue;
        auto it = committed_.find(key);
        const auto* text = std::get_if<std::string>(&*value);
        if (it == committed_.end() || (text && !std::holds_alternative<std::string>(it->second)))
            added.insert_or_assign(key, *value);
        else if (text)
            std::get<std::string>(it->second).reserve(text->size());
    }
    for (const auto& [key, value] : changes.entries) {
        auto it = committed_.find(key);
        if (!value) {
            if (it != committed_.end()) committed_.erase(it);
        } else if (auto fresh = added.find(key); fresh != added.end()) {
            if (it != committed_.end()) committed_.erase(it);
            committed_.insert(added.extract(fresh));
        } else {
            it->second = *value;
        }
    }
    return true;
}

}  // namespace engine
