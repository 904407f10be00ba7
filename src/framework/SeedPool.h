#pragma once
#include <cstddef>
#include <utility>

#include "framework/ObjectPool.h"

// A pool whose new items are made from a template, the seed. Items come back oldest first.
template <class T>
class SeedPool {
  public:
    SeedPool() = default;
    SeedPool(const SeedPool&) = delete;
    SeedPool& operator=(const SeedPool&) = delete;
    virtual ~SeedPool() = default;

    void SetSeed(T newSeed) {
        seed = std::move(newSeed);
        hasSeed = true;
    }
    // False once purged: such a pool cannot make items any more, and its owner drops it.
    virtual bool HasSeed() const { return hasSeed; }

    T New() {
        if (!objs.empty()) {
            T item = objs.pop_front();
            OnReuse(item);
            return item;
        }
        // Every item made may come back at once: the queue grows now, not on a later Delete.
        objs.reserve(made + 1);
        T item = Spawn();
        ++made;
        return item;
    }
    void Delete(T item) {
        objs.push_back(item);
        OnDeathToPool(item);
    }
    // Purges the pooled items oldest first, then the seed itself.
    void RecoveryAll() {
        while (!objs.empty()) {
            OnRecovery(objs.pop_front());
            if (made > 0) --made;
        }
        if (hasSeed) {
            OnRecovery(seed);
            seed = T{};
            hasSeed = false;
        }
    }
    int GetCount() const { return static_cast<int>(objs.size()); }

  protected:
    virtual T Spawn() = 0;
    virtual void OnDeathToPool(T item) = 0;
    virtual void OnRecovery(T item) = 0;
    // A pooled item is handed out again.
    virtual void OnReuse(T /*item*/) {}

    RingQueue<T> objs;
    T seed{};
    bool hasSeed = false;
    std::size_t made = 0;
};
