/*
 * Keeps one process-wide view of the preferences behind a mutex. Reads are answered from memory; a
 * change updates that view at once and is also recorded as pending, and saving hands the pending
 * set to the current store and empties it only after the commit succeeds. Switching stores saves
 * and closes the old one before the new one's entries are loaded. The helpers ending in Locked
 * expect the caller to hold the mutex, and exceptions from storage work are caught in the public
 * methods and reported.
 */
#include "engine/services/PlayerPrefs.h"

#include <cstdio>
#include <exception>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/services/MemoryPrefsStore.h"
#include "engine/services/SqlitePrefsStore.h"

namespace engine {

namespace {

struct PrefsState {
    // Recursive: an error sink that logs may end up back in here.
    std::recursive_mutex mutex;
    // Null until something needs it; CurrentStore then supplies a memory store.
    std::shared_ptr<PrefsStore> store;
    PrefsMap values;  // committed entries with the pending changes applied
    PrefsChanges pending;
    // Entries of pending changes already saved, kept with their storage: the next change of the
    // same key takes its node and string back instead of allocating new ones.
    decltype(PrefsChanges::entries) spent;
    // Entries of the store that are none of the three kinds, as stored.
    UnreadablePrefs unreadable;
    PlayerPrefs::ErrorSink sink;
};

PrefsState& State() {
    static PrefsState s;
    return s;
}

// The sink runs while the mutex is held, so it should be quick and must not wait for another
// thread that uses the preferences.
void Report(PrefsState& s, const std::string& message) {
    std::string line = "PlayerPrefs: " + message;
    try {
        if (s.sink) {
            s.sink(line);
            return;
        }
    } catch (...) {
        // A failing sink falls back to stderr below.
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Call only from inside a catch block: it rethrows the exception being handled to find its type,
// and there must be one.
void ReportException(PrefsState& s, const char* what) {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Report(s, std::string(what) + ": " + e.what());
    } catch (...) {
        Report(s, std::string(what) + ": unknown error");
    }
}

// Lets values be set and saved before any store is chosen. They do not carry over: a later
// OpenFile commits them to this memory store, drops it and shows only the file's entries.
PrefsStore& CurrentStore(PrefsState& s) {
    if (!s.store) s.store = std::make_shared<MemoryPrefsStore>();
    return *s.store;
}

// Captures the state by reference, which holds because State() is static and outlives the stores'
// calls.
PrefsReport Reporter(PrefsState& s) {
    return [&s](const std::string& message) { Report(s, message); };
}

// Empties the pending changes, keeping their entries (nodes and strings) for reuse.
void ClearPending(PrefsState& s) {
    s.pending.deleteAll = false;
    auto& entries = s.pending.entries;
    while (!entries.empty()) {
        auto node = entries.extract(entries.begin());
        auto& kept = s.spent;
        // Inserting a node does not replace an existing key, so an older kept entry must go first
        // or the newer storage would be lost.
        if (auto old = kept.find(node.key()); old != kept.end()) kept.erase(old);
        kept.insert(std::move(node));
    }
}

bool SaveLocked(PrefsState& s) {
    // Nothing to write counts as success and does not even create a store.
    if (s.pending.empty()) return true;
    PrefsStore& store = CurrentStore(s);
    if (!store.Commit(s.pending, Reporter(s))) {
        // A damaged file is set aside and everything this run knows goes into a fresh one.
        if (!store.ReplaceDamaged(Reporter(s))) return false;
        // The fresh file is empty and `pending` holds only recent changes, so the whole view is
        // written. With a=1 saved earlier and b=2 pending, committing `pending` alone would lose
        // a. Deleted keys are already absent from `values`.
        PrefsChanges all;
        all.deleteAll = true;
        for (const auto& [key, value] : s.values)
            all.entries.insert_or_assign(key, value);
        if (!store.Commit(all, Reporter(s))) return false;
        // The bytes of unreadable entries are not written to the fresh file, so HasKey must stop
        // reporting them.
        s.unreadable.clear();
    }
    // Reached only after a successful commit; on failure the changes stay for the next try.
    ClearPending(s);
    return true;
}

// The last chance to save: whatever the store refuses is reported and dropped, because the pending
// changes belong to the store being closed and must not leak into the next one.
void CloseLocked(PrefsState& s) {
    if (!SaveLocked(s)) Report(s, "unsaved preference changes were discarded");
    s.store.reset();
    s.values.clear();
    s.unreadable.clear();
    s.pending = PrefsChanges{};
    s.spent.clear();
}

// Loads a store's committed entries and makes it current; a store that cannot be read is not used,
// so nothing is written over entries that could not be seen.
bool AttachLocked(PrefsState& s, std::shared_ptr<PrefsStore> store) {
    // Saving comes before loading, so reopening the same file reads back the changes just written.
    CloseLocked(s);
    // Loaded aside, since a failing LoadAll may leave part of the entries behind.
    PrefsMap loaded;
    // A null store is how OpenFile passes on a failed open, so both failures share one fallback.
    if (!store || !store->LoadAll(loaded, Reporter(s))) {
        Report(s, "preferences will be kept in memory only for this run");
        s.store = std::make_shared<MemoryPrefsStore>();
        return false;
    }
    // Has to follow LoadAll, which collects these, and come before the pointer is moved away.
    s.unreadable = store->Unreadable();
    s.store = std::move(store);
    s.values = std::move(loaded);
    return true;
}

// Stores `value` under `key` in `to`; an existing entry of the same kind keeps its storage.
template <class V>
void Put(std::string_view key, V&& value, PrefsMap& to) {
    // The lookup takes the view directly; a std::string for the key is built only when the entry
    // is new.
    if (auto it = to.find(key); it != to.end())
        it->second = std::forward<V>(value);
    else
        to.emplace(std::string(key), std::forward<V>(value));
}

// The pending change of `key`, made from a saved one's entry when there is one.
std::optional<PrefValue>& PendingEntry(PrefsState& s, std::string_view key) {
    // Looks in three places, cheapest first: a change already pending, a saved entry whose node
    // can be moved over without allocating, then a new entry. The result may still hold an old
    // value, so the caller must overwrite or reset it.
    auto& entries = s.pending.entries;
    if (auto it = entries.find(key); it != entries.end()) return it->second;
    if (auto it = s.spent.find(key); it != s.spent.end())
        return entries.insert(s.spent.extract(it)).position->second;
    return entries.try_emplace(std::string(key)).first->second;
}

// Sets `key` to a value of kind T: a change of the same kind assigns into the kept storage.
template <class T, class V>
void SetLocked(PrefsState& s, std::string_view key, const V& value) {
    // A new value supersedes the unreadable one; otherwise GetNonString would go on returning the
    // old bytes.
    if (auto it = s.unreadable.find(key); it != s.unreadable.end()) s.unreadable.erase(it);
    std::optional<PrefValue>& pending = PendingEntry(s, key);
    // Assigning to a string of the same kind can reuse its capacity, whereas emplace destroys the
    // old value and starts afresh.
    if (pending && std::holds_alternative<T>(*pending))
        std::get<T>(*pending) = value;
    else
        pending.emplace(std::in_place_type<T>, value);
    // Copied from the pending entry, so the view and the next commit agree.
    Put(key, *pending, s.values);
}

template <class T>
T GetAs(std::string_view key, T defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    // Kinds are not converted: a key holding int 3, asked for as a float, gives the default.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

bool PlayerPrefs::OpenFile(const std::filesystem::path& dir) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Only reported: whether the database opens below decides the outcome.
        if (ec) Report(s, "cannot create " + dir.string() + ": " + ec.message());
        std::string error;
        bool damaged = false;
        std::shared_ptr<PrefsStore> store = SqlitePrefsStore::Open(dir / kFileName, error, &damaged);
        if (!store && damaged) {
            // Kept for whoever wants to look into it; the game goes on with a fresh file.
            Report(s, error);
            std::string moveError;
            const std::filesystem::path aside = SqlitePrefsStore::SetAside(dir / kFileName, moveError);
            // An empty path means the move failed; `store` then stays null and the run falls back
            // to memory.
            if (aside.empty()) {
                Report(s, moveError);
            } else {
                Report(s,
                       "the damaged file was moved to " + aside.string() + "; a fresh one takes its place");
                error.clear();
                // Tried once more without the damage flag, so a second failure is not followed by
                // another move.
                store = SqlitePrefsStore::Open(dir / kFileName, error);
            }
        }
        if (!store) Report(s, error);
        // Called even with a null store, because it also saves and closes the store used so far.
        return AttachLocked(s, std::move(store));
    } catch (...) {
        ReportException(s, "cannot open preferences");
        // Later saves go to memory, so a file whose entries were not fully taken over is not
        // written.
        s.store = std::make_shared<MemoryPrefsStore>();
        return false;
    }
}

void PlayerPrefs::UseMemoryStore() {
    UseStore(std::make_shared<MemoryPrefsStore>());
}

bool PlayerPrefs::UseStore(std::shared_ptr<PrefsStore> store) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        return AttachLocked(s, std::move(store));
    } catch (...) {
        ReportException(s, "cannot load preferences");
        s.store = std::make_shared<MemoryPrefsStore>();
        return false;
    }
}

void PlayerPrefs::Close() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        CloseLocked(s);
    } catch (...) {
        ReportException(s, "cannot close preferences");
    }
}

void PlayerPrefs::SetErrorSink(ErrorSink sink) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    s.sink = std::move(sink);
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    return GetAs<int32_t>(key, defaultValue);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return GetAs<float>(key, defaultValue);
}

// Takes the default as a view, so a string is made from it only when it is needed.
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        auto it = s.values.find(key);
        if (it != s.values.end())
            if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
        return std::string(defaultValue);
    } catch (...) {
        ReportException(s, "cannot read preference");
        // An empty string rather than the default, whose copy might fail again for lack of memory.
        return {};
    }
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        SetLocked<int32_t>(s, key, static_cast<int32_t>(value));
    } catch (...) {
        ReportException(s, "cannot set preference");
    }
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        SetLocked<float>(s, key, value);
    } catch (...) {
        ReportException(s, "cannot set preference");
    }
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        SetLocked<std::string>(s, key, value);
    } catch (...) {
        ReportException(s, "cannot set preference");
    }
}

bool PlayerPrefs::HasKey(std::string_view key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return s.values.find(key) != s.values.end() || s.unreadable.find(key) != s.unreadable.end();
}

std::optional<std::string> PlayerPrefs::GetNonString(std::string_view key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        // Checked first because unreadable entries are not in `values`. Floats get six decimals
        // from to_string: 0.5 gives "0.500000".
        if (auto it = s.unreadable.find(key); it != s.unreadable.end()) return it->second;
        auto it = s.values.find(key);
        if (it == s.values.end()) return std::nullopt;
        if (const auto* i = std::get_if<int32_t>(&it->second)) return std::to_string(*i);
        if (const auto* f = std::get_if<float>(&it->second)) return std::to_string(*f);
        return std::nullopt;
    } catch (...) {
        ReportException(s, "cannot read preference");
        return std::nullopt;
    }
}

std::vector<std::string> PlayerPrefs::KeysWithPrefix(std::string_view prefix) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> keys;
    try {
        // Keys are sorted, so matches stand together: for "lv" among "a", "lv1", "lv2", "m" the
        // walk starts at "lv1" and stops at "m". An empty prefix lists every readable key;
        // unreadable ones are left out.
        for (auto it = s.values.lower_bound(prefix); it != s.values.end() && it->first.starts_with(prefix);
             ++it)
            keys.push_back(it->first);
    } catch (...) {
        ReportException(s, "cannot list preferences");
    }
    return keys;
}

bool PlayerPrefs::CheckWritable() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        // Goes straight to the store, so pending changes are neither saved nor disturbed.
        return CurrentStore(s).CheckWritable(Reporter(s));
    } catch (...) {
        ReportException(s, "cannot write preferences");
        return false;
    }
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        if (auto it = s.values.find(key); it != s.values.end()) s.values.erase(it);
        if (auto it = s.unreadable.find(key); it != s.unreadable.end()) s.unreadable.erase(it);
        // The entry stays in `pending` without a value, which tells the store to delete the key.
        // Merely dropping the pending change would let a saved value return at the next load.
        PendingEntry(s, key).reset();
    } catch (...) {
        ReportException(s, "cannot delete preference");
    }
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    s.values.clear();
    s.unreadable.clear();
    // Earlier changes are moot once everything is wiped, while later ones are applied after the
    // wipe: set a, DeleteAll, set b commits a wipe and b alone.
    s.pending.entries.clear();
    s.pending.deleteAll = true;
}

bool PlayerPrefs::Save() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    try {
        return SaveLocked(s);
    } catch (...) {
        ReportException(s, "cannot save preferences");
        return false;
    }
}

}  // namespace engine
