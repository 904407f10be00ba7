#pragma once
#include "engine/core/SingletonRegistry.h"
#include "framework/ISingleton.h"

// A manager created on first use and initialised once. T derives from Singleton<T> and has a
// public parameterless constructor. Main thread only: no lock. Each instance registers with the
// singleton registry once its Init is done (after whatever it made on the way), so the registry
// destroys it before the managers it was built on.
template <class T>
class Singleton : public ISingleton {
  public:
    static T* GetInstance() {
        if (s_Instance == nullptr) {
            // Stored before Init, so a GetInstance made from inside Init finds this instance.
            s_Instance = new T();
            s_Instance->Init();
            engine::SingletonRegistry::Add(&s_Instance, &DestroyInstance);
        }
        return s_Instance;
    }

    // The instance when there is one; never creates it.
    static T* GetInstanceIfAny() { return s_Instance; }

    // Forgets the instance; the next GetInstance makes a new one and runs its Init again.
    static void DestroyInstance() {
        engine::SingletonRegistry::Remove(&s_Instance);
        T* old = s_Instance;
        s_Instance = nullptr;
        delete old;
    }

  protected:
    Singleton() = default;
    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

  private:
    // Deliberately never freed at exit: managers live for the whole run, and a static destructor
    // would race with other statics that still talk to them.
    static inline T* s_Instance = nullptr;
};
