/*
 * Finds content files by type and lower-cased path, loads them through a loader for each type and
 * owns the results. ResolveFile looks in an index built by one scan of the content folder; Load
 * asks the cache and the list of known misses before it resolves and loads. LoadAsync only queues
 * a request, and StepAsync later serves it through the same Load. One State holds the index,
 * loaders, cache and queue, and returned pointers stay owned by its cache until Clear.
 */
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_map>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

struct PendingLoad {
    std::shared_ptr<ResourceRequest> request;
    std::string path;
    std::type_index type;
    int frame;
};

struct State {
    bool scanned = false;
    std::unordered_map<std::string, std::string> files;  // lower-case relative path -> file
    std::map<std::pair<std::type_index, std::string>, std::unique_ptr<Object>> cache;
    // Being present is what counts here; the bool is not read.
    std::map<std::pair<std::type_index, std::string>, bool> missing;
    std::unordered_map<std::type_index, LoaderEntry> loaders;
    std::vector<PendingLoad> pending;
};

State& S() {
    static State s;
    return s;
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: tolower is undefined for negative values, which plain
    // char may give for bytes outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

void EnsureScanned() {
    State& s = S();
    if (s.scanned) return;
    // Set before the scan, so an empty or unreadable content path is not tried again on each
    // lookup, only after Rescan or Clear.
    s.scanned = true;
    s.files.clear();
    std::error_code ec;
    std::filesystem::path root(Application::contentPath());
    if (root.empty()) return;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string rel = std::filesystem::relative(it->path(), root, ec).generic_string();
        // emplace keeps the first entry, so of two files whose paths differ only in case, the one
        // met first is used.
        s.files.emplace(Lower(rel), it->path().string());
    }
}

void EnsureBuiltinLoaders() {
    State& s = S();
    // The GameObject entry stands for both built-in loaders, which are put in together.
    if (s.loaders.count(std::type_index(typeid(GameObject)))) return;
    s.loaders[std::type_index(typeid(GameObject))] = {
        {".prefab.json"}, [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
            nlohmann::json doc;
            std::string error;
            if (!JsonReader::ParseFile(file, JsonLimits::Content(), doc, error)) {
                Debug::LogError(fmt::format("template {}: {}", file, error));
                return nullptr;
            }
            auto go = Engine::Get().BuildDetached(doc, "template " + name);
            return go;
        }};
    s.loaders[std::type_index(typeid(TextAsset))] = {
        {".json", ".txt", ".csv", ".bytes"},
        [](const std::string& file, const std::string& name) -> std::unique_ptr<Object> {
            std::string text, error;
            if (!JsonReader::ReadFile(file, JsonLimits::Content().maxBytes, text, error)) {
                Debug::LogError(fmt::format("text asset {}: {}", file, error));
                return nullptr;
            }
            return std::make_unique<TextAsset>(name, std::move(text));
        }};
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    // The built-in loaders go in first so that a loader given here replaces them. The other way
    // round, a later EnsureBuiltinLoaders could overwrite a custom TextAsset loader.
    EnsureBuiltinLoaders();
    S().loaders[type] = {std::move(extensions), std::move(loader)};
}

std::string Resources::ResolveFile(const std::string& path, std::type_index type) {
    EnsureScanned();
    EnsureBuiltinLoaders();
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return {};
    std::string key = Lower(path);
    while (!key.empty() && key.front() == '/')
        key.erase(0, 1);
    // Extensions are tried in the order registered, so with both "a.json" and "a.txt" a text load
    // of "a" gets the json. A template asked for as "/UI/Menu" is looked up as
    // "ui/menu.prefab.json". Keys are lower case, so extensions must be too.
    for (const std::string& ext : it->second.extensions) {
        auto f = S().files.find(key + ext);
        if (f != S().files.end()) return f->second;
    }
    return {};
}

bool Resources::Exists(const std::string& path, std::type_index type) {
    return !ResolveFile(path, type).empty();
}

Object* Resources::Load(const std::string& path, std::type_index type) {
    State& s = S();
    // The type is part of the key, so one path can be cached both as a template and as text.
    auto key = std::make_pair(type, Lower(path));
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second.get();
    if (s.missing.count(key)) return nullptr;
    std::string file = ResolveFile(path, type);
    std::unique_ptr<Object> asset;
    if (!file.empty()) {
        // A type without a loader resolves to no file, so `at` is reached only with an entry
        // present. The loader gets the name in the caller's spelling: "UI/Menu" gives "Menu".
        Engine::Guard("Resources.Load " + path,
                      [&] { asset = s.loaders.at(type).loader(file, BaseName(path)); });
    }
    if (!asset) {
        // A file that failed to load is remembered like one that was not found, so a bad file is
        // not parsed and reported again on each call.
        s.missing[key] = true;
        return nullptr;
    }
    Object* raw = asset.get();
    s.cache.emplace(key, std::move(asset));
    return raw;
}

GameObject* Resources::LoadTemplate(const std::string& path) {
    return Load<GameObject>(path);
}

TextAsset* Resources::LoadText(const std::string& path) {
    return Load<TextAsset>(path);
}

std::shared_ptr<ResourceRequest> Resources::LoadAsync(const std::string& path, std::type_index type) {
    auto req = std::make_shared<ResourceRequest>();
    // The frame number is kept so that StepAsync can hold the request back until a later frame.
    S().pending.push_back({req, path, type, Time::frameCount()});
    return req;
}

void Resources::StepAsync() {
    State& s = S();
    if (s.pending.empty()) return;
    // The queue is moved out first because a loader may call LoadAsync, and a push into the vector
    // being walked would break the loop.
    auto pending = std::move(s.pending);
    s.pending.clear();
    for (auto& p : pending) {
        // A request made in frame 10 goes back in the queue during frame 10 and is served from
        // frame 11 on, so the result never comes in the frame that asked.
        if (p.frame >= Time::frameCount()) {
            s.pending.push_back(std::move(p));
            continue;
        }
        // The asset is set before the request completes, so it is there for whoever sees
        // completion. A failed load completes too, with null.
        p.request->SetAsset(Load(p.path, p.type));
        p.request->Complete();
    }
}

std::vector<std::string> Resources::ListPaths(std::type_index type) {
    EnsureScanned();
    EnsureBuiltinLoaders();
    std::vector<std::string> out;
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return out;
    for (auto& [rel, file] : S().files)
        for (const std::string& ext : it->second.extensions)
            if (rel.size() > ext.size() && rel.ends_with(ext)) {
                out.push_back(rel.substr(0, rel.size() - ext.size()));
                // One match is enough; going on could list the same file again under another
                // extension.
                break;
            }
    std::sort(out.begin(), out.end());
    return out;
}

void Resources::UnloadUnusedAssets() {
    // Assets are small and shared by their pools; forgetting which paths were missing is all that
    // is worth doing (content may have appeared).
    S().missing.clear();
}

// Builds the file index anew but keeps the cache, so loaded assets and pointers to them stay valid
// and are not read again from changed files.
void Resources::Rescan() {
    S().scanned = false;
    S().missing.clear();
    EnsureScanned();
}

void Resources::Clear() {
    State& s = S();
    s.pending.clear();
    // Destroys the loaded assets, so pointers returned by Load must not be used after this.
    s.cache.clear();
    s.missing.clear();
    s.scanned = false;
}

}  // namespace engine
