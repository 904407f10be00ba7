#pragma once
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"

// A component that creates its own persistent host object, named by the first caller.
template <class T>
class SingletonComponentSelfAdd : public engine::ScriptBehaviour {
  public:
    static T* GetInstance(const std::string& objName) {
        if (T* instance = s_Instance.get()) return instance;
        auto it = s_Objs.find(objName);
        if (it != s_Objs.end()) {
            if (it->second) throw std::runtime_error("用做单件组件的场景节点重名，请换一个节点名称");
            s_Objs.erase(it);  // that host is gone already
        }
        engine::GameObject* host = engine::GameObject::Create(objName);
        s_Objs[objName] = host;
        engine::Object::DontDestroyOnLoad(host);
        T* component = host->GetComponent<T>();
        if (component == nullptr) component = host->AddComponent<T>();
        s_Instance = component;
        engine::SingletonRegistry::Add(&s_Instance, &DestroyInstance);
        return component;
    }

    // Forgets the instance; its host stays, and stays registered under its name.
    static void DestroyInstance() {
        engine::SingletonRegistry::Remove(&s_Instance);
        s_Instance.reset();
    }

    // Works on this component's own host, so destroying some other T never takes the instance's
    // host with it.
    void OnDestroy() override {
        engine::GameObject* host = nullptr;
        auto it = s_Objs.find(gameObject()->name());
        if (it != s_Objs.end() && it->second.get() == gameObject()) {
            host = it->second.get();
            s_Objs.erase(it);
        }
        if (s_Instance.get() == this) DestroyInstance();
        // Only when this component alone was destroyed is its host still standing; when the host
        // itself (or the whole world) is going away there is nothing left to destroy.
        if (host != nullptr && destroyRequested()) engine::Object::Destroy(host);
    }

  protected:
    SingletonComponentSelfAdd() = default;
    SingletonComponentSelfAdd(const SingletonComponentSelfAdd& other) : engine::ScriptBehaviour(other) {}

  private:
    static inline engine::Ref<T> s_Instance;
    static inline std::map<std::string, engine::Ref<engine::GameObject>> s_Objs;
};
