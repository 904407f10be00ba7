#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/IObjectPoolable.h"

// First-in-first-out queue on a ring buffer. Unlike std::deque it keeps its storage when items
// cycle through it, so a warm queue never allocates.
template <class T>
class RingQueue {
  public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }

    void push_back(T value) {
        if (count_ == buf_.size()) Grow();
        buf_[(head_ + count_) & (buf_.size() - 1)] = std::move(value);
        ++count_;
    }
    T pop_front() {
        T out = std::move(buf_[head_]);
        buf_[head_] = T{};
        head_ = (head_ + 1) & (buf_.size() - 1);
        --count_;
        return out;
    }

  private:
    void Grow() {
        std::vector<T> bigger(buf_.empty() ? 16 : buf_.size() * 2);
        for (std::size_t i = 0; i < count_; ++i)
            bigger[i] = std::move(buf_[(head_ + i) & (buf_.size() - 1)]);
        buf_ = std::move(bigger);
        head_ = 0;
    }

    std::vector<T> buf_;  // size is zero or a power of two
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

// Recycles plain objects, oldest first. The pool owns the objects it holds; an object handed out by
// New belongs to the caller until it is given back with Delete.
template <class T>
class ObjectPool {
    static_assert(std::is_base_of_v<IObjectPoolable, T>, "pooled types implement IObjectPoolable");

  public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    ~ObjectPool() {
        while (!objs.empty())
            delete objs.pop_front();
    }

    // The oldest pooled object, or a new one. No hook runs on reuse.
    T* New() {
        if (objs.empty()) return new T();
        return objs.pop_front();
    }
    // Queues the object, then tells it. Handing an object back twice is not detected.
    void Delete(T* obj) {
        objs.push_back(obj);
        obj->OnDeathToPool();
    }
    // Purges the pooled objects, oldest first; objects handed out are not affected.
    void RecoveryAll() {
        while (!objs.empty()) {
            T* obj = objs.pop_front();
            obj->OnRecovery();
            delete obj;
        }
    }
    int GetCount() const { return static_cast<int>(objs.size()); }

  private:
    RingQueue<T*> objs;
};
