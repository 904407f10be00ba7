/*
 * Holds a visitor's journey data and turns requests to walk somewhere into routes for its mover.
 * The static path methods look up or build a point list, may place the visitor on its first point,
 * and hand it to Walk, which creates the mover when needed and starts it. Tick lets the machine
 * decide before the mover steps. The journey data is cleared on both activation and deactivation,
 * while mover, machine and animation last until recovery. InitAnim has to run before a weighted
 * action can be drawn.
 */
#include "game/entities/EntityVisitor.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "config/globalConfig.h"
#include "config/pathConfig.h"
#include "engine/scene/Animation.h"
#include "framework/Const.h"
#include "framework/Math_F.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityKindHelpers.h"

namespace {

// The returned reference points into the list that holder keeps alive, so holder has to outlive
// it. A missing path and an empty one are treated alike, which lets callers use front() unchecked.
const PathList& NamedPathOrThrow(std::string_view pathName, PathListPtr& holder) {
    holder = PathManager::GetInstance()->GetPath(pathName);
    if (!holder || holder->empty()) throw std::runtime_error(fmt::format("路 {0} 数据异常", pathName));
    return *holder;
}

}  // namespace

ObjectPool<EntityVisitor>& EntityVisitor::pool() {
    static auto* p = new ObjectPool<EntityVisitor>();
    return *p;
}

EntityVisitor::EntityVisitor() : pathList(std::make_shared<PathList>()) {}

void EntityVisitor::Active() {
    EntityMovable::Active();
    if (fsmMachine) fsmMachine->Run();
    // Journey fields filled in before activation are wiped here, so they have to be set
    // afterwards; the ground parking fields are not touched.
    Reset();
}

void EntityVisitor::Deactive() {
    Hide();
    if (followPath) followPath->Stop();
    // The machine stops before the ID and the journey data are cleared, so whatever it does while
    // stopping can still read them.
    if (fsmMachine) fsmMachine->Stop();
    entityID = Const::Invalid_Int;
    Reset();
    EntityMovable::Deactive();
}

void EntityVisitor::Tick(int deltaTimeMS) {
    if (!isActive) return;
    if (fsmMachine) fsmMachine->Tick(deltaTimeMS);
    if (followPath) followPath->Tick(deltaTimeMS);
    NoteHotParts();
}

// Collects borrowed addresses, with null for a missing part: without a machine the first three are
// null. It runs at the end of the tick because the machine may have changed state and the mover
// may have been created during it.
void EntityVisitor::NoteHotParts() {
    FSMMachine* machine = fsmMachine.get();
    FSMState* state = machine != nullptr ? machine->GetCurrentState() : nullptr;
    engine::Transform* trans = cacheTrans.get();
    hotParts = {machine,          state, state != nullptr ? state->convertConds.data() : nullptr,
                followPath.get(), trans, trans != nullptr ? trans->parent() : nullptr};
}

void EntityVisitor::OnDeathToPool() {
    Deactive();
    EntityMovable::OnDeathToPool();
}

void EntityVisitor::OnRecovery() {
    EntityMovable::OnRecovery();
    // Deactive has to come before the parts are freed, since it still stops the mover and the
    // machine.
    Deactive();
    if (followPath) followPath->Release();
    followPath.reset();
    if (fsmMachine) fsmMachine->Release();
    fsmMachine.reset();
    animWeight.clear();
    if (anim) anim->Release();
    anim.reset();
    groundParkingGroupID = Const::Invalid_Int;
    groundParkingIdx = Const::Invalid_Int;
}

void EntityVisitor::Reset() {
    isApproveEnterZoo = false;
    isApproveVisitSeat = false;
    numOfZooEntryQueueForwardOne = 0;
    numOfExitGateQueueForwardOne = 0;
    indexInZooEntryQueue = Const::Invalid_Int;
    zooEntryID = Const::Invalid_Int;
    stayBuildingID = Const::Invalid_Int;
    stayGroupID = Const::Invalid_Int;
    indexInWaitQueue = Const::Invalid_Int;
    indexInVisitQueue = Const::Invalid_Int;
    ExitGateEntryID = Const::Invalid_Int;
    indexInExitGateEntryQueue = Const::Invalid_Int;
    crossLittleZooIDs.clear();
    // The per-group lists are emptied but kept, so a pooled visitor records its next visits
    // without allocating; an empty list counts as none.
    for (auto& [group, ids] : visitedGroupMap)
        ids.clear();
}

void EntityVisitor::Hide() {
    EntityKindHelpers::Hide(*this);
}

void EntityVisitor::Walk(const PathListPtr& list, engine::Vector3 orgPos) {
    if (!followPath) followPath = std::make_unique<FollowPath>();
    // Init throws while the mover runs, so an earlier walk must have ended or been stopped. The
    // speed is copied: a later change of moveSpeed counts from the next walk.
    followPath->Init(this, list, orgPos, 0, moveSpeed, false);
    followPath->Run();
}

void EntityVisitor::GotoStartOfPath(EntityVisitor* v, std::string_view pathName) {
    PathListPtr named;
    const engine::Vector3 first = NamedPathOrThrow(pathName, named).front();
    const engine::Vector3 here = v->position();
    v->pathList->clear();
    // The current position goes in as point 0 so that the mover arrives there on its first tick
    // and turns the visitor towards the real target. From (0,0,0) to a path starting at (5,0,0)
    // the list is those two points.
    v->pathList->push_back(here);
    v->pathList->push_back(first);
    v->Walk(v->pathList, here);
}

void EntityVisitor::GodownPath(EntityVisitor* v, std::string_view pathName, bool placeFirst) {
    PathListPtr named;
    NamedPathOrThrow(pathName, named);
    // When placed on point 0 the visitor goes on to point 1 after its first tick; otherwise it
    // first walks from where it stands to point 0.
    if (placeFirst) v->set_position(named->front());
    v->Walk(named, v->position());
}

void EntityVisitor::GodownReversePath(EntityVisitor* v, std::string_view pathName, bool placeFirst) {
    // The reversed copy goes into the scratch list, whose storage the visitor keeps.
    if (!PathManager::GetInstance()->GetReversePath(pathName, *v->pathList))
        throw std::runtime_error(fmt::format("路 {0} 数据异常", pathName));
    if (placeFirst) v->set_position(v->pathList->front());
    v->Walk(v->pathList, v->position());
}

void EntityVisitor::GodownPath(EntityVisitor* v, const PathListPtr& points, bool placeFirst) {
    if (!points || points->empty()) throw std::runtime_error("路数据异常");
    if (placeFirst) v->set_position(points->front());
    v->Walk(points, v->position());
}

// Scans the rows in table order on every call. The result borrows the string inside the row and is
// not a copy.
const std::string* EntityVisitor::GetPath(int startID, int endID) {
    for (const auto& [key, row] : Config::pathConfig::getInstace().AllData)
        if (row->startid == startID && row->endid == endID) return &row->path;
    return nullptr;
}

void EntityVisitor::RecordVisitedLittleZoo(EntityVisitor* v, int groupID, int littleZooID) {
    // The group's list is created on its first visit. Recording 12 and then 15 for a group gives
    // {12, 15}; a second 12 throws until Reset empties the lists.
    std::vector<int>& ids = v->visitedGroupMap[groupID];
    if (std::find(ids.begin(), ids.end(), littleZooID) != ids.end())
        throw std::runtime_error(fmt::format("{0} 重复记录观光 {1}", v->entityID, littleZooID));
    ids.push_back(littleZooID);
}

const std::vector<int>* EntityVisitor::GetVisitedLittleZooIDs(EntityVisitor* v, int groupID) {
    auto it = v->visitedGroupMap.find(groupID);
    // The pointer leads into the map, where it stays valid when other groups are added, but the
    // list behind it grows with later visits and is emptied by Reset.
    return it == v->visitedGroupMap.end() || it->second.empty() ? nullptr : &it->second;
}

void EntityVisitor::InitAnim() {
    if (!anim) anim = std::make_unique<SimpleAnimation>();
    anim->Init(mainSceneObject.get());
    animWeight.clear();
    const auto& actions = GlobalDataManager::GetInstance()->logicTableVisitorAction->actionList;
    engine::Animation* animation = anim->animation.get();
    for (const Config::npcactionCell* row : actions) {
        const bool hasClip = animation != nullptr && animation->GetClip(row->actionname) != nullptr;
        // A row without a clip still gets an entry, because PlayActionAnim uses the drawn index
        // for actionList too. Weights 10, 20 and 30 with the second clip missing give {10, 0, 30}.
        animWeight.push_back(hasClip ? row->weight : 0);
    }
}

const Config::npcactionCell* EntityVisitor::PlayActionAnim() {
    int index = Const::Invalid_Int;
    const auto& actions = GlobalDataManager::GetInstance()->logicTableVisitorAction->actionList;
    // The draw counts only if the result is not negative and the index fits the action list, so
    // the row lookup below stays in range.
    if (Math_F::TableProbability(animWeight, index) < 0 || index < 0 ||
        index >= static_cast<int>(actions.size())) {
        // No action this model can play: it watches standing.
        PlayActionAnim(Config::globalConfig::getInstace().VisitorIdle);
        return nullptr;
    }
    const Config::npcactionCell* row = actions[static_cast<size_t>(index)];
    PlayActionAnim(row->actionname);
    return row;
}

void EntityVisitor::PlayActionAnim(const std::string& animName) {
    if (anim) anim->Play(animName);
}
