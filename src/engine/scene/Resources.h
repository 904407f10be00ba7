#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;

// Text or data file under content/, as the game's data assets are.
class TextAsset : public Object {
  public:
    TextAsset(std::string name, std::string text) : Object(std::move(name)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

// Assets and templates by resource path, relative to the content root and without extension,
// matched case-insensitively ("UIPrefab/x" and "uiprefab/x" are the same asset). Templates are
// `<path>.prefab.json`; other kinds come from the loaders registered for their file extensions.
// Loaded assets stay cached for the whole run; a missing path gives null.
class Resources {
  public:
    using Loader = std::function<std::unique_ptr<Object>(const std::string& file, const std::string& name)>;

    static GameObject* LoadTemplate(const std::string& path);
    static TextAsset* LoadText(const std::string& path);
    static Object* Load(const std::string& path, std::type_index type);
    template <class T>
    static T* Load(const std::string& path) {
        return dynamic_cast<T*>(Load(path, std::type_index(typeid(T))));
    }
    // Completes on a later frame; `asset()` then holds what Load would have returned.
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path, std::type_index type);
    template <class T>
    static std::shared_ptr<ResourceRequest> LoadAsync(const std::string& path) {
        return LoadAsync(path, std::type_index(typeid(T)));
    }
    static bool Exists(const std::string& path, std::type_index type);
    // File behind a resource path and kind, empty when there is none.
    static std::string ResolveFile(const std::string& path, std::type_index type);
    // Every resource path (lower case) that has a file with one of the kind's extensions.
    static std::vector<std::string> ListPaths(std::type_index type);

    // Extensions are tried in order, e.g. {".wav", ".ogg"}.
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    static void UnloadUnusedAssets();

    // --- engine side ---
    // Re-scans the content root (Application::contentPath()).
    static void Rescan();
    static void Clear();
    static void StepAsync();
};

}  // namespace engine
