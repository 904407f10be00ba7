#pragma once
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/SingletonRegistry.h"

// A scene component that makes itself the instance of T when it wakes. T derives from
// SingletonComponent<T>; a subclass with its own Awake calls SingletonComponent<T>::Awake() first.
template <class T>
class SingletonComponent : public engine::ScriptBehaviour {
  public:
    // Null while no such component is awake.
    static T* GetInstance() { return s_Instance.get(); }
    static void DestroyInstance() {
        engine::SingletonRegistry::Remove(&s_Instance);
        s_Instance.reset();
    }

    void Awake() override { RegisterInstance(); }
    // Only the instance itself clears the instance: a second component of the same kind going away
    // must not orphan the one still in use.
    void OnDestroy() override {
        if (s_Instance.get() == this) DestroyInstance();
    }

  protected:
    SingletonComponent() = default;
    SingletonComponent(const SingletonComponent& other) : engine::ScriptBehaviour(other) {}

    void RegisterInstance() {
        s_Instance = static_cast<T*>(this);
        engine::SingletonRegistry::Add(&s_Instance, &DestroyInstance);
    }

  private:
    static inline engine::Ref<T> s_Instance;
};
