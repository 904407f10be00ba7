#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

class GameObject;

namespace detail {
// Every object holds a slot in one table of generations, and a handle keeps the slot and the
// generation it saw. Destroying the object moves its slot's generation on, so every handle to it
// reads as gone. The table is dense (four bytes an object), so checking a handle seldom leaves the
// cache, where a liveness record of its own per object lay anywhere on the heap.
class LiveSlots {
  public:
    static constexpr std::uint32_t kChunkBits = 12;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    static constexpr std::uint32_t kMaxChunks = 1u << 12;

    // A free slot; its generation is never 0.
    static std::uint32_t Take();
    // The slot's generation moves on and the slot may be taken again.
    static void Free(std::uint32_t slot);
    static std::uint32_t Generation(std::uint32_t slot) {
        return chunks_[slot >> kChunkBits][slot & (kChunkSize - 1)];
    }

  private:
    // Chunks never move once made, so reading a slot needs no lock.
    static inline std::uint32_t* chunks_[kMaxChunks] = {};
};

// A slot and the generation it had when the object was made; generation 0 names nothing.
struct LiveKey {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool alive() const { return generation != 0 && LiveSlots::Generation(slot) == generation; }
};
}  // namespace detail

// Base of everything the engine can destroy: game objects, components and assets.
class Object {
  public:
    virtual ~Object();
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    int GetInstanceID() const { return id_; }

    // Deferred to the end of the frame; calling it again is harmless.
    static void Destroy(Object* obj);
    static void Destroy(Object* obj, float delaySeconds);
    // Keeps a root object (and its children) alive across scene loads.
    static void DontDestroyOnLoad(Object* obj);

    // Reads as alive until the object is really destroyed.
    detail::LiveKey liveKey() const { return live_; }

  protected:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: new id, new anchor; only the name is copied.
    Object(const Object& other);

  private:
    std::string name_;
    int id_;
    detail::LiveKey live_;
};

// Weak handle to an engine object: reads as null once the object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) key_ = static_cast<const Object*>(p)->liveKey();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return key_.alive() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        key_ = {};
    }
    // Two handles are equal when they name the same live object (or are both null).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    detail::LiveKey key_;
};

// Cast of a handle to a derived kind; null when the object is not of that kind.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
