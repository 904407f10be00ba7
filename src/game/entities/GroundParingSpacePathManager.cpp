/*
 * Lays out the roads and footways of ground parking spaces from configured base lines, which give
 * one point per group, and from base paths. The generators hand back fresh lists, which a caller
 * stores through AddPath in the unit that GetPathUnit returns. GenInPath has to come first for a
 * space, since GenReversePath needs its points and GenBackRac the corners GenRAC makes of them.
 * The observe, out and visitor back paths are laid from RoadPoint instead.
 */
#include "game/entities/GroundParingSpacePathManager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string>

#include "config/globalConfig.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/FollowPathRightAngles.h"

namespace {

engine::Vector3 Forward() {
    return GlobalDataManager::GetInstance()->SceneForward();
}

// The group's point of a built-in base line; (0, 0, 0) when the line is missing.
engine::Vector3 LinePoint(const std::string& lineName, int groupID) {
    PathListPtr line = PathManager::GetInstance()->GetPath(lineName);
    // A negative id is refused before the cast to size_t, which would turn it into a huge index; a
    // group past the line's end gives the origin too.
    if (!line || groupID < 0 || groupID >= static_cast<int>(line->size())) return {};
    return (*line)[static_cast<size_t>(groupID)];
}

}  // namespace

// Both levels use operator[], so asking for an unknown space inserts it. The map holds units by
// unique_ptr, so the returned pointer stays good while other spaces are added.
GroundParingSpacePathUnit* GroundParingSpacePathManager::GetPathUnit(int groupID, int idx) {
    auto& group = pathUnitTowLevelDic[groupID];
    auto& unit = group[idx];
    if (!unit) unit = std::make_unique<GroundParingSpacePathUnit>();
    return unit.get();
}

// The type alone decides which list is taken; the other argument is ignored and may be null. unit
// itself must not be null.
void GroundParingSpacePathManager::AddPath(GroundParingSpacePathType pathType,
                                           GroundParingSpacePathUnit* unit, PathListPtr pathList,
                                           RacListPtr racList) {
    switch (pathType) {
        case GroundParingSpacePathType::InPath:
            unit->inPath = std::move(pathList);
            return;
        case GroundParingSpacePathType::InPathRac:
            unit->inPathRac = std::move(racList);
            return;
        case GroundParingSpacePathType::EntryObservePath:
            unit->entryObservePath = std::move(pathList);
            return;
        case GroundParingSpacePathType::InPathReverse:
            unit->inPathReverse = std::move(pathList);
            return;
        case GroundParingSpacePathType::InPathBackRac:
            unit->inPathBackRac = std::move(racList);
            return;
        case GroundParingSpacePathType::OutPath:
            unit->outPath = std::move(pathList);
            return;
        case GroundParingSpacePathType::OutPathRac:
            unit->outPathRac = std::move(racList);
            return;
        case GroundParingSpacePathType::VisitorBackPath:
            unit->visitorBackPath = std::move(pathList);
            return;
    }
    // Reached only by a value outside the enum's names, such as one cast from an int, since each
    // named case returns.
    throw std::runtime_error(fmt::format("地面停车场路径单元不支持这种路{0}", static_cast<int>(pathType)));
}

engine::Vector3 GroundParingSpacePathManager::RoadPoint(int groupID, int idx) {
    const auto& global = Config::globalConfig::getInstace();
    // With a first offset of 10 and a spacing of 4, space 2 lies 10 + 2 * 4 = 18 behind the
    // group's point.
    float d = global.GroundParkingFristSpaceOffset + static_cast<float>(idx) * global.GroundParkingSpace;
    return LinePoint(global.GroundParkingBaseInLine, groupID) - Forward() * d;
}

// Offset and spacing are arguments here, while RoadPoint reads them from the config: b falls on
// RoadPoint only when the same two values are passed in.
PathListPtr GroundParingSpacePathManager::GenInPath(int groupID, int idx, float roadOffset,
                                                    float spaceSpacing, float sideOffset, int side) {
    const auto& global = Config::globalConfig::getInstace();
    auto result = std::make_shared<PathList>();
    // Copies the points, because GetPath returns the stored list and the pushes below would
    // lengthen it for everybody.
    if (PathListPtr base = PathManager::GetInstance()->GetPath(global.GroundParkingBaseInPath))
        *result = *base;
    engine::Vector3 a = LinePoint(global.GroundParkingBaseInLine, groupID);
    engine::Vector3 b = a - Forward() * (static_cast<float>(idx) * spaceSpacing + roadOffset);
    // The sign of side picks the direction along z: a sideOffset of 5 with side -1 puts c at b +
    // (0, 0, -5).
    engine::Vector3 c = b + engine::Vector3{0.0f, 0.0f, static_cast<float>(side) * sideOffset};
    result->push_back(a);
    result->push_back(b);
    result->push_back(c);
    return result;
}

RacListPtr GroundParingSpacePathManager::GenRAC(const PathList& pathPosList, float turnOffset) {
    return std::make_shared<RacList>(FollowPathRightAngles::GenControllNodeList(pathPosList, turnOffset));
}

PathListPtr GroundParingSpacePathManager::GenReversePath(const PathList& path) {
    const float r = Config::globalConfig::getInstace().CarRightAnglesRadius;
    const size_t n = path.size();
    // Only a space's in path, which ends with its last corner, can be driven back.
    if (n < 2) throw std::out_of_range("GenReversePath: the in path has fewer than two points");
    auto result = std::make_shared<PathList>();
    result->push_back(path[n - 1]);
    result->push_back(path[n - 2]);
    // An arc of radius r leaves a right-angle corner r units on, so with r = 3 this end lies 4
    // from the corner, 1 past the arc.
    result->push_back(path[n - 2] + Forward() * (r + 1.0f));
    return result;
}

// Backing out rounds the in path's last corner along the same arc from its other end: the centre
// stays, the ends swap and a turn sign of 1 becomes -1. The node is a copy, so the shared in list
// is unchanged.
RacListPtr GroundParingSpacePathManager::GenBackRac(const RacList& racList) {
    if (racList.empty()) throw std::out_of_range("GenBackRac: the in path has no corner");
    auto result = std::make_shared<RacList>();
    RightAnglesControllNode node(racList.back());
    std::swap(node.forwardPos, node.backPos);
    node.turnSign = static_cast<int16_t>(-node.turnSign);
    result->push_back(node);
    return result;
}

PathListPtr GroundParingSpacePathManager::GenObservePath(int groupID, int idx) {
    const auto& global = Config::globalConfig::getInstace();
    return std::make_shared<PathList>(
        PathList{RoadPoint(groupID, idx), LinePoint(global.GroundParkingVisitorObserveBaseLine, groupID)});
}

PathListPtr GroundParingSpacePathManager::GenOutPath(int groupID, int idx) {
    const auto& global = Config::globalConfig::getInstace();
    const float r = global.CarRightAnglesRadius;
    // Uses the same r + 1 as the end of GenReversePath, so the drive out begins where backing out
    // stopped.
    auto result = std::make_shared<PathList>(PathList{RoadPoint(groupID, idx) + Forward() * (r + 1.0f),
                                                      LinePoint(global.GroundParkingBaseOutLine, groupID)});
    if (PathListPtr base = PathManager::GetInstance()->GetPath(global.GroundParkingBaseOutPath))
        result->insert(result->end(), base->begin(), base->end());
    return result;
}

// The last two points are those of GenObservePath in reverse order.
PathListPtr GroundParingSpacePathManager::GenVisitorBackPath(int groupID, int idx) {
    const auto& global = Config::globalConfig::getInstace();
    engine::Vector3 start;
    if (!PathManager::GetInstance()->GetPathLastPos(global.GroundParkingVistorBasePath, start)) start = {};
    return std::make_shared<PathList>(PathList{
        start, LinePoint(global.GroundParkingVisitorObserveBaseLine, groupID), RoadPoint(groupID, idx)});
}
