#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A cache of `Value`s keyed by text, with room for a fixed number of entries and all of its
// storage made at the start: a miss takes a free entry or the least recently used one, whose key
// string is reused, so a shown number changing every frame allocates nothing. Keys up to
// `keyBytes` long fit the room reserved for them; a longer one grows its entry's string once.
template <typename Value>
class FixedTextCache {
  public:
    FixedTextCache(size_t entries, size_t keyBytes) : entries_(entries) {
        for (Entry& e : entries_)
            e.key.reserve(keyBytes);
        size_t slots = 1;
        while (slots < entries * 2)
            slots <<= 1;
        slots_.assign(slots, kNone);
        mask_ = slots - 1;
    }

    // The value kept for `key`, now the most recently used; nullptr when there is none.
    Value* Find(std::string_view key) {
        const size_t hash = Hash(key);
        for (size_t s = hash & mask_;; s = (s + 1) & mask_) {
            const int32_t i = slots_[s];
            if (i == kNone) return nullptr;
            Entry& e = entries_[static_cast<size_t>(i)];
            if (e.hash == hash && e.key == key) {
                Touch(i);
                return &e.value;
            }
        }
    }

    // Room for `key` (not in the cache): a free entry, or the least recently used one after
    // `evict` has been given its value to release. The caller fills the value it returns.
    template <typename Evict>
    Value& Insert(std::string_view key, Evict&& evict) {
        int32_t i;
        if (used_ < entries_.size()) {
            i = static_cast<int32_t>(used_++);
        } else {
            i = tail_;
            Entry& old = entries_[static_cast<size_t>(i)];
            evict(old.value);
            Unslot(i);
            Unlink(i);
        }
        Entry& e = entries_[static_cast<size_t>(i)];
        e.key.assign(key);
        e.hash = Hash(key);
        e.value = Value{};
        size_t s = e.hash & mask_;
        while (slots_[s] != kNone)
            s = (s + 1) & mask_;
        slots_[s] = i;
        PushFront(i);
        return e.value;
    }

    template <typename Fn>
    void ForEach(Fn&& fn) {
        for (size_t i = 0; i < used_; ++i)
            fn(entries_[i].value);
    }
    size_t size() const { return used_; }

  private:
    static constexpr int32_t kNone = -1;
    struct Entry {
        std::string key;
        size_t hash = 0;
        Value value{};
        int32_t prev = kNone;
        int32_t next = kNone;
    };
    static size_t Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

    void PushFront(int32_t i) {
        Entry& e = entries_[static_cast<size_t>(i)];
        e.prev = kNone;
        e.next = head_;
        if (head_ != kNone) entries_[static_cast<size_t>(head_)].prev = i;
        head_ = i;
        if (tail_ == kNone) tail_ = i;
    }
    void Unlink(int32_t i) {
        Entry& e = entries_[static_cast<size_t>(i)];
        if (e.prev != kNone)
            entries_[static_cast<size_t>(e.prev)].next = e.next;
        else
            head_ = e.next;
        if (e.next != kNone)
            entries_[static_cast<size_t>(e.next)].prev = e.prev;
        else
            tail_ = e.prev;
        e.prev = e.next = kNone;
    }
    void Touch(int32_t i) {
        if (head_ == i) return;
        Unlink(i);
        PushFront(i);
    }
    // Takes entry `i` out of the open-addressed index, moving later entries of its run back so
    // every lookup still finds them.
    void Unslot(int32_t i) {
        size_t s = entries_[static_cast<size_t>(i)].hash & mask_;
        while (slots_[s] != i)
            s = (s + 1) & mask_;
        size_t hole = s;
        for (size_t n = (hole + 1) & mask_; slots_[n] != kNone; n = (n + 1) & mask_) {
            const size_t home = entries_[static_cast<size_t>(slots_[n])].hash & mask_;
            // Moves back when its home is not within (hole, n].
            const bool between = hole <= n ? (home > hole && home <= n) : (home > hole || home <= n);
            if (!between) {
                slots_[hole] = slots_[n];
                hole = n;
            }
        }
        slots_[hole] = kNone;
    }

    std::vector<Entry> entries_;
    std::vector<int32_t> slots_;
    size_t mask_ = 0;
    size_t used_ = 0;
    int32_t head_ = kNone;
    int32_t tail_ = kNone;
};

}  // namespace engine
