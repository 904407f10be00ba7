#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/npcactionConfig.h"
#include "framework/EntityMovable.h"
#include "framework/FSMMachine.h"
#include "framework/IntCD.h"
#include "framework/ObjectPool.h"
#include "framework/SimpleAnimation.h"
#include "game/entities/FollowPath.h"
#include "game/entities/PathManager.h"

// A visitor: arrives, queues at a gate, visits enclosures and leaves, driven by its machine of
// visitor states. The spawning module equips it (mover, animations, machine) and activates it.
class EntityVisitor : public EntityMovable {
  public:
    static ObjectPool<EntityVisitor>& pool();

    EntityVisitor();

    // The machine runs and enters its default state on its first tick.
    void Active() override;
    // Hidden, mover and machine stopped (the current state leaves), entityID -1, Reset.
    void Deactive() override;
    // The machine, then the mover.
    void Tick(int deltaTimeMS) override;
    void OnDeathToPool() override;
    void OnRecovery() override;
    // Clears the journey's bookkeeping; the scratch path, the mover and the ground space stay.
    void Reset();
    void Hide();

    // Walks straight from where it stands to the first point of the named path.
    static void GotoStartOfPath(EntityVisitor* v, std::string_view pathName);
    // Walks the store's own list of the named path.
    static void GodownPath(EntityVisitor* v, std::string_view pathName, bool placeFirst);
    // Walks the named path backwards.
    static void GodownReversePath(EntityVisitor* v, std::string_view pathName, bool placeFirst);
    static void GodownPath(EntityVisitor* v, const PathListPtr& pathPosList, bool placeFirst);
    // The path of the first path-table row from startID to endID; null when none.
    static const std::string* GetPath(int startID, int endID);
    // Throws when the enclosure is recorded for the group already.
    static void RecordVisitedLittleZoo(EntityVisitor* v, int groupID, int littleZooID);
    // Null when the group has no visited enclosure.
    static const std::vector<int>* GetVisitedLittleZooIDs(EntityVisitor* v, int groupID);

    // One weight per visitor action: the row's weight when the model has its clip, else 0.
    void InitAnim();
    // A weighted action row, played; null (and the idle clip played) when no action can be drawn.
    const Config::npcactionCell* PlayActionAnim();
    void PlayActionAnim(const std::string& animName);

    std::unique_ptr<FollowPath> followPath;
    std::unique_ptr<FSMMachine> fsmMachine;
    std::unique_ptr<SimpleAnimation> anim;
    int indexInZooEntryQueue = 0;
    int zooEntryID = 0;
    bool isApproveEnterZoo = false;
    int numOfZooEntryQueueForwardOne = 0;
    int stayBuildingID = 0;
    int stayGroupID = 0;
    int indexInWaitQueue = 0;
    bool isApproveVisitSeat = false;
    int indexInVisitQueue = 0;
    std::map<int, std::vector<int>> visitedGroupMap;
    IntCD visitCD{0};
    // Scratch list for moves built on the spot; the mover keeps it while it walks.
    PathListPtr pathList;
    std::vector<int> crossLittleZooIDs;
    int ExitGateEntryID = 0;
    int indexInExitGateEntryQueue = 0;
    int numOfExitGateQueueForwardOne = 0;
    int groundParkingGroupID = 0;
    int groundParkingIdx = 0;
    std::vector<int> animWeight;

  private:
    void NoteHotParts();
    // Starts the mover on the list from index 0 at the visitor's speed.
    void Walk(const PathListPtr& list, engine::Vector3 orgPos);
};
