#pragma once
#include <memory>
#include <string>

namespace engine {

class GameObject;

namespace detail {
// Shared by an object and every Ref to it; cleared when the object is really destroyed.
struct Anchor {
    bool alive = true;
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

    const std::shared_ptr<detail::Anchor>& anchor() const { return anchor_; }

  protected:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: new id, new anchor; only the name is copied.
    Object(const Object& other);

  private:
    std::string name_;
    int id_;
    std::shared_ptr<detail::Anchor> anchor_;
};

// Weak handle to an engine object: reads as null once the object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) anchor_ = static_cast<const Object*>(p)->anchor();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() {
        ptr_ = nullptr;
        anchor_.reset();
    }
    // Two handles are equal when they name the same live object (or are both null).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

  private:
    T* ptr_ = nullptr;
    std::shared_ptr<detail::Anchor> anchor_;
};

// Cast of a handle to a derived kind; null when the object is not of that kind.
template <class T, class U>
Ref<T> RefCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace engine
