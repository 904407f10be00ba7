#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/modules/GameModule.h"
#include "game/modules/LittleZoo.h"

class LittleZooData;
class VisitorVisitCDFinshed;
class VisitorGetVisitSeatApply;
class VisitorGetRandomLittleZooApply;
class BroadcastDetailValueOfPlayerData;
class BroadcastOpenNewLittleZoo;
class EntityVisitor;
class Message;

// Keeps a runtime enclosure for every opened enclosure and answers the visitors: which enclosure
// next (weighted by the group table), which seat, the enclosure's data and the end of a visit.
// Follows the enclosure levels, loads newly opened enclosures with their first animal and the next
// group's scene part, and shows a mark over the next enclosure the player has the stars to open.
class LittleZooModule : public GameModule, public LittleZooModule_Formula {
  public:
    // Enclosure id -> runtime enclosure; visitors hold on to the objects.
    std::map<int, std::unique_ptr<LittleZoo>> littleZooMap;
    std::vector<int> openedLittleZooIDs;
    std::vector<int> wouldGotoLittleZooIDs;
    std::vector<int> wouldGotoWeights;
    int newLittleZooFlagInterval = 1000;
    int newLittleZooFlagAccumulate = 0;
    // The mark over the next enclosure to open; made on first need.
    engine::Ref<engine::Transform> newLittleZooFlagTrans;
    float temporaryTime = 0.0f;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int deltaTimeMS) override;

    void InitLittleZooData();
    // Makes the enclosure's runtime object from its saved levels, or updates its visit time and
    // seats.
    void ModifyLittleZooMap(int littleZooID);
    LittleZoo* GetLittleZoo(int littleZooID) const;

    void OnLittleZooData(const LittleZooData& request);
    void OnVisitorVisitCDFinshed(const VisitorVisitCDFinshed& done);
    void OnBroadcastOpenNewLittleZoo(const BroadcastOpenNewLittleZoo& opened);
    void OnBroadcastLittleZooTicketsLevelPlayerData(const BroadcastDetailValueOfPlayerData& broadcast);
    void OnBroadcastLittleZooVisitorLocationLevelOfPlayerData(const BroadcastDetailValueOfPlayerData& msg);
    void OnBroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData(const BroadcastDetailValueOfPlayerData& msg);
    void OnVisitorGetRandomLittleZooApply(const VisitorGetRandomLittleZooApply& apply);
    void OnVisitorGetVisitSeatApply(const VisitorGetVisitSeatApply& apply);

    // Once a second: the mark over the first enclosure not yet open, or its closed sign.
    void TickOpenNewLittleZooFlag(int deltaTimeMS);

    // The ids of the group's enclosures that are open, in the group row's order.
    static void GetOpenedLittleZooIDs(int groupID, std::vector<int>& result);
    // The enclosures of `opened` the visitor has not visited in the group; all of them when it has
    // visited none there.
    static void GetWouldGotoLittleZooIDs(EntityVisitor* visitor, int groupID, const std::vector<int>& opened,
                                         std::vector<int>& result);
    // The group row's weight of each enclosure.
    static void GetWouldGotoWeights(int groupID, const std::vector<int>& littleZooIDs,
                                    std::vector<int>& result);
    // Plays the coin effect over the seat, made on first use.
    static void PlayEffect(LittleZoo& littleZoo, int seatIdx);
    // Loads the group's scene part when the scene has none; returns how far the parts of the
    // groups up to and including it reach along the zoo's forward direction.
    static float LoadExtendGroup(int groupID);
    // The exit area where a restart would place it: its template's place moved along SceneForward
    // by the ground of the loaded group parts (made when there is none yet). The offset of the
    // opening is not needed for that.
    static void MoveExitGate(float offset);

    // The seat's countdown, placed by the seat with its progress emptied.
    static engine::GameObject* GetVisitCDObject(int littleZooID, engine::Vector3 seatPos, int seatIdx);
    // The seat's floating income text showing the visit price, its animation started.
    static engine::GameObject* GetFlutterTextObject(int littleZooID, engine::Vector3 seatPos, int seatIdx);

    // The scene loaders the zoo's start-up shares.
    // The model stage of a level: level 0 gives thresholds[0], otherwise the first index from 1 on
    // whose threshold is above the level, the last index once all are reached.
    static int FindLevelRangIndex(const std::vector<int>& thresholds, int level);
    // Replaces the enclosure's scene object by the model of stage `idx`, under `parent` (the
    // enclosure parent node when null), at the enclosure's anchor. A newly opened enclosure's first
    // model (all but 1001) is shown off on the showcase page.
    static engine::GameObject* LoadLittleZoo(int littleZooID, int idx, engine::Transform* parent, bool isNew);
    // Places the animal in its enclosure, wandering its line, and records it as owned.
    static void LoadAnimal(int littleZooID, int animalID, float ignored,
                           const std::vector<float>& wanderOffset);
    // The exit area, moved by SceneForward x offset from its template's place.
    static engine::GameObject* LoadExitGate(int ignored, float offset);
    // A copy of the template of a resource-table row.
    static engine::GameObject* LoadResource(int resourceID);

  private:
    void ChooseLittleZoo(int entityID, bool isFirstApply);
};
