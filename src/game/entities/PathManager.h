#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector3.h"
#include "framework/Singleton.h"

// A polyline on the zoo's ground plane. Movers hold the list they walk, so a list handed out is
// shared, and an in-place change reaches everybody holding it.
using PathList = std::vector<engine::Vector3>;
using PathListPtr = std::shared_ptr<PathList>;

// The zoo's built-in named paths, registered once on first use.
class PathManager : public Singleton<PathManager> {
  public:
    PathManager() = default;
    void Init() override;

    // Throws std::invalid_argument when the name is taken.
    void AddPath(const std::string& name, PathListPtr list);
    // The stored list itself, or null. With `reverse` a new list with the points in reverse order.
    PathListPtr GetPath(std::string_view name, bool reverse = false) const;
    // The stored points in reverse order written into `out` (its storage is reused); false, with
    // `out` untouched, when the path is missing or empty.
    bool GetReversePath(std::string_view name, PathList& out) const;
    // Moves every point of the stored path; false when it is missing or empty.
    bool ModifyPath(std::string_view name, engine::Vector3 offset);
    // False, pos untouched, when the path is missing or empty.
    bool GetPathFirstPos(std::string_view name, engine::Vector3& pos) const;
    bool GetPathLastPos(std::string_view name, engine::Vector3& pos) const;

    std::map<std::string, PathListPtr, std::less<>> paths;

  private:
    void AddAllPath();
    const PathList* Find(std::string_view name) const;
};
