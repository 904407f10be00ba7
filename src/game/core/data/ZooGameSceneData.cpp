/*
 * Keeps id-to-object maps of the loaded scene pieces, filled through one helper that refuses
 * duplicate ids and emptied by destroying the objects they hold.
 */
#include "game/core/data/ZooGameSceneData.h"

#include <stdexcept>
#include <string>

namespace {

void AddUnique(std::map<int, engine::Ref<engine::GameObject>>& map, int id, engine::GameObject* sceneObject,
               const char* what) {
    // emplace leaves an existing entry alone, so after a duplicate id the first object stays
    // recorded and the refused one is not destroyed here.
    if (!map.emplace(id, engine::Ref<engine::GameObject>(sceneObject)).second)
        throw std::invalid_argument(std::string(what) + " " + std::to_string(id) + " is already loaded");
}

void DestroyAll(std::map<int, engine::Ref<engine::GameObject>>& map) {
    for (auto& [id, sceneObject] : map) {
        // An empty reference has nothing to destroy; its entry still goes with the clear below.
        if (sceneObject) engine::Object::Destroy(sceneObject.get());
    }
    map.clear();
}

}  // namespace

void ZooGameSceneData::AddExtendLoadGroup(int groupID, engine::GameObject* sceneObject) {
    AddUnique(extendLoadGroup, groupID, sceneObject, "group");
}

bool ZooGameSceneData::IsExtendGroupContains(int groupID) const {
    return extendLoadGroup.count(groupID) != 0;
}

int ZooGameSceneData::GetExtendLoadGroupCount() const {
    return static_cast<int>(extendLoadGroup.size());
}

void ZooGameSceneData::AddLoadLittleZoo(int littleZooID, engine::GameObject* sceneObject) {
    AddUnique(loadLittleZoo, littleZooID, sceneObject, "enclosure");
}

void ZooGameSceneData::RemoveLoadLittleZoo(int littleZooID) {
    auto it = loadLittleZoo.find(littleZooID);
    if (it == loadLittleZoo.end()) return;
    if (it->second) engine::Object::Destroy(it->second.get());
    loadLittleZoo.erase(it);
}

// The two nodes are only let go, not destroyed; camera, ParckingSencePos and entryGateSenceData
// keep their values.
void ZooGameSceneData::Realse() {
    DestroyAll(extendLoadGroup);
    DestroyAll(loadLittleZoo);
    littleZooParentNode.reset();
    endNode.reset();
}
