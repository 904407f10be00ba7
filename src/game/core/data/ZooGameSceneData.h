#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/SimpleParticle.h"

// The entry-gate parts of the zoo scene, one entry per gate.
struct EntryGateSenceData {
    std::vector<engine::Vector3> entryGatesVector;
    std::vector<SimpleParticle*> entryCoinSpList;
    std::vector<engine::Ref<engine::Transform>> EntrySubscriptGB;
    // Owns the wrappers `entryCoinSpList` points at.
    std::vector<std::unique_ptr<SimpleParticle>> entryCoinSpStore;
};

// References into the loaded zoo scene, filled while the zoo loads and emptied before it is
// built again.
class ZooGameSceneData {
  public:
    engine::Ref<engine::GameObject> camera;
    engine::Ref<engine::Transform> littleZooParentNode;
    engine::Ref<engine::GameObject> ParckingSencePos;
    EntryGateSenceData entryGateSenceData;
    engine::Ref<engine::Transform> endNode;
    std::map<int, engine::Ref<engine::GameObject>> extendLoadGroup;
    std::map<int, engine::Ref<engine::GameObject>> loadLittleZoo;

    // A group or enclosure id already recorded throws std::invalid_argument.
    void AddExtendLoadGroup(int groupID, engine::GameObject* sceneObject);
    bool IsExtendGroupContains(int groupID) const;
    int GetExtendLoadGroupCount() const;
    void AddLoadLittleZoo(int littleZooID, engine::GameObject* sceneObject);
    // Destroys the enclosure's scene object and forgets it; an unknown id does nothing.
    void RemoveLoadLittleZoo(int littleZooID);
    // Destroys every group and enclosure object and forgets them and the two scene nodes.
    void Realse();
};
