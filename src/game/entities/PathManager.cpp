/*
 * Registers the built-in paths by name and serves them as shared lists, reversed copies or single
 * end points. GetPath without reverse and ModifyPath work on the stored list, so a shift shows in
 * lists already handed out, but not in reversed copies made earlier.
 */
#include "game/entities/PathManager.h"

#include <stdexcept>

#include "game/entities/BuiltinPathData.h"

void PathManager::Init() {
    // Lets Init run again: without the clear, AddPath would throw on the first name already
    // present.
    paths.clear();
    AddAllPath();
}

void PathManager::AddAllPath() {
    for (const auto& path : BuiltinPathData::kPaths)
        AddPath(std::string(path.name), std::make_shared<PathList>(path.points.begin(), path.points.end()));
}

void PathManager::AddPath(const std::string& name, PathListPtr list) {
    if (!paths.emplace(name, std::move(list)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
}

// Folds a missing name and a stored null list into one null result for the callers below.
const PathList* PathManager::Find(std::string_view name) const {
    auto it = paths.find(name);
    return it == paths.end() || !it->second ? nullptr : it->second.get();
}

PathListPtr PathManager::GetPath(std::string_view name, bool reverse) const {
    auto it = paths.find(name);
    if (it == paths.end()) return nullptr;
    if (!reverse) return it->second;
    if (!it->second) return nullptr;
    return std::make_shared<PathList>(it->second->rbegin(), it->second->rend());
}

bool PathManager::GetReversePath(std::string_view name, PathList& out) const {
    const PathList* path = Find(name);
    if (path == nullptr || path->empty()) return false;
    // out must not be the stored list itself, as assign may not read from the vector it is
    // overwriting.
    out.assign(path->rbegin(), path->rend());
    return true;
}

bool PathManager::ModifyPath(std::string_view name, engine::Vector3 offset) {
    auto it = paths.find(name);
    if (it == paths.end() || !it->second || it->second->empty()) return false;
    for (auto& p : *it->second)
        p += offset;
    return true;
}

bool PathManager::GetPathFirstPos(std::string_view name, engine::Vector3& pos) const {
    const PathList* path = Find(name);
    if (path == nullptr || path->empty()) return false;
    pos = path->front();
    return true;
}

bool PathManager::GetPathLastPos(std::string_view name, engine::Vector3& pos) const {
    const PathList* path = Find(name);
    if (path == nullptr || path->empty()) return false;
    pos = path->back();
    return true;
}
