/*
 * Finds scenes by scanning the content folder and hands load and unload requests to the engine,
 * which carries them out later. Each lookup scans the folder again, so no list of scenes is kept
 * between calls. Listeners sit in one shared list, and NotifySceneLoaded runs them one by one
 * through the engine's guard.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
constexpr const char* kSceneSuffix = ".scene.json";

std::vector<std::pair<int, std::function<void(Scene&)>>>& Listeners() {
    static std::vector<std::pair<int, std::function<void(Scene&)>>> l;
    return l;
}

std::string Lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // plain char can hold for non-ASCII bytes.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::vector<std::pair<std::string, std::string>> ListScenes() {
    std::vector<std::pair<std::string, std::string>> out;  // name, file
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(Application::contentPath()) / "scenes";
    // With the error code passed in, a missing folder gives an empty list instead of an exception.
    for (auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::string fname = entry.path().filename().string();
        // A file named just ".scene.json" is left out, as its scene name would be empty.
        // "Zoo.scene.json" has 14 characters, 11 of them suffix, which leaves "Zoo".
        if (fname.size() > std::char_traits<char>::length(kSceneSuffix) && fname.ends_with(kSceneSuffix)) {
            out.emplace_back(fname.substr(0, fname.size() - std::char_traits<char>::length(kSceneSuffix)),
                             entry.path().string());
        }
    }
    // Directory order is unspecified. Sorting keeps the list steady and settles which file
    // SceneFile picks when two names differ only in case.
    std::sort(out.begin(), out.end());
    return out;
}
}  // namespace

namespace detail {
std::string SceneFile(const std::string& name) {
    for (auto& [n, file] : ListScenes())
        if (Lower(n) == Lower(name)) return file;
    return {};
}

void NotifySceneLoaded(Scene& scene) {
    // Iterates over a copy, so a callback may add or remove listeners without breaking the loop.
    // One removed during the loop is still called this time.
    auto listeners = Listeners();
    for (auto& [id, cb] : listeners)
        Engine::Guard("sceneLoaded", [&] { cb(scene); });
}
}  // namespace detail

bool SceneManager::Exists(const std::string& name) {
    return !detail::SceneFile(name).empty();
}

std::string SceneManager::SceneFile(const std::string& name) {
    return detail::SceneFile(name);
}

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> out;
    for (auto& [n, f] : ListScenes())
        out.push_back(n);
    return out;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Exists(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not in the content");
        return false;
    }
    Engine::Get().RequestSceneLoad(name, nullptr, 0);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Exists(name)) {
        Debug::LogError("Scene '" + name + "' couldn't be loaded because it is not in the content");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // One frame in flight, then the swap at the end of the next frame.
    Engine::Get().RequestSceneLoad(name, op, 1);
    return op;
}

// The name is not checked here, so an operation comes back even for an unknown scene.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    Engine::Get().RequestSceneUnload(name, op);
    return op;
}

Scene* SceneManager::GetActiveScene() {
    return Engine::Get().activeScene();
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> cb) {
    // Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer
    // listener.
    static int next = 1;
    Listeners().emplace_back(next, std::move(cb));
    return next++;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    std::erase_if(Listeners(), [id](auto& p) { return p.first == id; });
}

}  // namespace engine
