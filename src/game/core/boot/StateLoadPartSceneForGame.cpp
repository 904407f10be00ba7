/*
 * Builds the zoo from the saved record in one pass when the state is entered, then sets the flag
 * that lets the machine move on. Enter takes the record first, then places the enclosures and
 * group parts, the car park and the gate markers, and finally switches the markers of the gates in
 * the saved list. The steps share the scene registry held by GlobalDataManager. A missing scene
 * object throws, as does a missing enclosure, parking or ticket row.
 */
#include "game/core/boot/StateLoadPartSceneForGame.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "config/parkingConfig.h"
#include "config/ticketConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/SimpleParticle.h"
#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/LittleZooModule.h"
#include "game/modules/ParkingCenter.h"

namespace {

ZooGameSceneData& SceneData() {
    return *GlobalDataManager::GetInstance()->zooGameSceneData;
}

// Throws rather than returning null, so callers can use the result within the same expression.
engine::GameObject* RequireSceneObject(const std::string& path) {
    engine::GameObject* found = engine::GameObject::Find(path);
    if (found == nullptr) throw std::runtime_error(fmt::format("zoo scene has no object {}", path));
    return found;
}

// The gate markers of an earlier build are gone once the zoo scene was loaded again.
bool EntryNodesAlive(const EntryGateSenceData& data) {
    // all_of is true for an empty list, so a registry without markers has to be ruled out first.
    if (data.EntrySubscriptGB.empty()) return false;
    return std::all_of(data.EntrySubscriptGB.begin(), data.EntrySubscriptGB.end(),
                       [](const engine::Ref<engine::Transform>& t) { return static_cast<bool>(t); });
}

}  // namespace

void StateLoadPartSceneForGame::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isToStateLoadAnimal; });
}

void StateLoadPartSceneForGame::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    isToStateLoadAnimal = false;
    LoadLittleZoo();
    LoadParking();
    // The markers must be collected before SetEntrySceneObject, which looks them up by gate index.
    FindEntryUISceneNode();
    SetEntrySceneObject();
    Presentation::Current().AddLoadingProgress(1.0f / 6.0f);
    // Set last, so the transition stays closed if a step above throws.
    isToStateLoadAnimal = true;
}

void StateLoadPartSceneForGame::LoadLittleZoo() {
    ZooGameSceneData& scene = SceneData();
    scene.Realse();
    scene.camera = engine::Ref<engine::GameObject>(RequireSceneObject("Camera"));
    scene.littleZooParentNode = engine::Ref<engine::Transform>(RequireSceneObject("LittleZoo")->transform());

    const LogicTableGroup& groups = *GlobalDataManager::GetInstance()->logicTableGroup;
    for (const LittleZooModuleData& entry : playerData->playerZoo.littleZooModuleDatas) {
        const int groupID = groups.FindGroupID(entry.littleZooID);
        // Several enclosures can share a group. Its id is kept once, because each entry of
        // loadGroup can place a part below.
        if (std::find(loadGroup.begin(), loadGroup.end(), groupID) == loadGroup.end())
            loadGroup.push_back(groupID);
        const Config::buildupCell* row = Config::buildupConfig::getInstace().getCell(entry.littleZooID);
        if (row == nullptr)
            throw std::out_of_range(fmt::format("enclosure table has no {}", entry.littleZooID));
        LittleZooModule::LoadLittleZoo(
            entry.littleZooID, LittleZooModule::FindLevelRangIndex(row->lvmodel, entry.littleZooTicketsLevel),
            scene.littleZooParentNode.get(), false);
    }
    std::sort(loadGroup.begin(), loadGroup.end());

    const int defaultOpen = Config::globalConfig::getInstace().DefaultOpenGroup;
    float offset = 0.0f;
    const Config::groupCell* previous = nullptr;
    for (size_t i = 0; i < loadGroup.size(); ++i) {
        const Config::groupCell* row = Config::groupConfig::getInstace().getCell(loadGroup[i]);
        // The test against defaultOpen uses the position in the sorted list, not the group id:
        // with groups 3, 4, 5 and a value of 1, group 3 gets no part here. Skipped rows add
        // nothing to the offset.
        if (row == nullptr || row->zoopartresID < 1 || static_cast<int>(i) < defaultOpen) continue;
        engine::GameObject* part = LittleZooModule::LoadResource(row->zoopartresID);
        // Each part is shifted by the summed groundsize of the parts placed before it. Sizes 30,
        // 40 and 20 give shifts of 0, 30 and 70, and the exit gate below gets 90.
        if (previous != nullptr) offset += previous->groundsize;
        const engine::Vector3 at = part->transform()->position();
        part->transform()->set_position({at.x - offset, 0.0f, 0.0f});
        part->set_name(fmt::format("Group_{0}", row->zoopartresID));
        scene.AddExtendLoadGroup(loadGroup[i], part);
        previous = row;
    }
    // The last part's own size is added here, because the loop adds a size only when the next part
    // arrives.
    if (previous != nullptr) {
        offset += previous->groundsize;
        LittleZooModule::LoadExitGate(0, offset);
    }
}

void StateLoadPartSceneForGame::LoadParking() {
    ZooGameSceneData& scene = SceneData();
    scene.ParckingSencePos = engine::Ref<engine::GameObject>(RequireSceneObject("ParckingSencePos"));
    const Config::parkingCell* row = Config::parkingConfig::getInstace().getCell(1);
    if (row == nullptr) throw std::out_of_range("car-park table has no row 1");
    // The saved parking level chooses the entry of openggroup, whose text is converted to a
    // resource id.
    const int index = ParkingCenter::FindLevelRangIndex(
        row->openlv, playerData->playerZoo.parkingCenterData.parkingSpaceLevel);
    engine::GameObject* piece =
        LittleZooModule::LoadResource(std::stoi(row->openggroup.at(static_cast<size_t>(index))));
    piece->transform()->set_position({0.0f, 0.0f, 0.0f});
    piece->SetActive(true);
    piece->transform()->SetParent(scene.ParckingSencePos->transform(), false);
}

void StateLoadPartSceneForGame::FindEntryUISceneNode() {
    EntryGateSenceData& data = SceneData().entryGateSenceData;
    // Markers that are still alive are kept, so entering again with the same scene does not append
    // the gates twice.
    if (!data.entryGatesVector.empty() && EntryNodesAlive(data)) return;
    // After the mini-game the zoo scene is new: forget the nodes of the old one.
    data = EntryGateSenceData{};
    const Config::ticketConfig& tickets = Config::ticketConfig::getInstace();
    // Ids run from 0 without gaps and each pass appends one entry to all four lists, so a gate's
    // id is also its index in them.
    for (int id = 0; id < tickets.RowNum; ++id) {
        const Config::ticketCell* row = tickets.getCell(id);
        if (row == nullptr) throw std::out_of_range(fmt::format("ticket table has no row {}", id));
        data.entryGatesVector.push_back(RequireSceneObject(row->sceneobjectpath)->transform()->position());
        data.entryCoinSpStore.push_back(std::make_unique<SimpleParticle>());
        // The store owns the particle and this list only points at it. Growth of the store moves
        // the unique_ptr, not the particle, so the pointer stays valid.
        data.entryCoinSpList.push_back(data.entryCoinSpStore.back().get());
        data.EntrySubscriptGB.emplace_back(RequireSceneObject(row->prohibitroute)->transform());
    }
}

void StateLoadPartSceneForGame::SetEntrySceneObject() {
    const int gates = static_cast<int>(playerData->playerZoo.entryGateList.size());
    for (int i = 0; i < gates; ++i)
        HideExitGateForbidObject(i);
}

void StateLoadPartSceneForGame::HideExitGateForbidObject(int idx) {
    if (idx == 0) return;
    const auto& markers = SceneData().entryGateSenceData.EntrySubscriptGB;
    // A gate without a live marker is passed over, and so is a child that is not found below.
    if (idx < 0 || static_cast<size_t>(idx) >= markers.size() || !markers[static_cast<size_t>(idx)]) return;
    engine::Transform* marker = markers[static_cast<size_t>(idx)].get();
    if (engine::Transform* barrier = marker->Find("jinzhitongxing")) barrier->gameObject()->SetActive(false);
    if (engine::Transform* booth = marker->Find("damen_shoufei")) booth->gameObject()->SetActive(true);
}
