#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/IObjectPoolable.h"

// First-in-first-out queue on a ring buffer. Unlike std::deque it keeps its storage when items
// cycle through it, so a warm queue never allocates.
template <class T>
class RingQueue {
  public:
    bool empty() const { return count_ == 0; }
    std::size_t size() const { return count_; }
    std::size_t capacity() const { return capacity_; }

    void push_back(T value) {
        if (count_ == capacity_) Grow();
        buf_[(head_ + count_) & (capacity_ - 1)] = std::move(value);
        ++count_;
    }
    // Room for n items without growing again.
    void reserve(std::size_t n) {
        while (capacity_ < n)
            Grow();
    }
    T pop_front() {
        T out = std::move(buf_[head_]);
        if constexpr (!std::is_trivially_destructible_v<T>) buf_[head_] = T{};  // drop what it holds
        head_ = (head_ + 1) & (capacity_ - 1);
        --count_;
        return out;
    }

  private:
    void Grow() {
        const std::size_t bigger = capacity_ == 0 ? 16 : capacity_ * 2;
        auto next = std::make_unique<T[]>(bigger);
        for (std::size_t i = 0; i < count_; ++i)
            next[i] = std::move(buf_[(head_ + i) & (capacity_ - 1)]);
        buf_ = std::move(next);
        capacity_ = bigger;
        head_ = 0;
    }

    std::unique_ptr<T[]> buf_;
    std::size_t capacity_ = 0;  // zero or a power of two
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
        if (objs.empty()) {
            // Every object made may come back at once: the queue grows now, not on a later Delete.
            objs.reserve(++made_);
            return new T();
        }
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
            if (made_ > 0) --made_;
        }
    }
    int GetCount() const { return static_cast<int>(objs.size()); }
    // Makes objects until n have been made in all, so that n out at once take none from the heap.
    void Stock(std::size_t n) {
        objs.reserve(n);
        while (made_ < n) {
            objs.push_back(new T());
            ++made_;
        }
    }

  private:
    RingQueue<T*> objs;
    std::size_t made_ = 0;
};
