/*
 * Creates the shared tables, the scene registry and the saved record in one guarded pass. The
 * record is loaded last, when the tables and the registry already exist.
 */
#include "game/core/data/GlobalDataManager.h"

#include "config/globalConfig.h"

void GlobalDataManager::Init() {
    if (isInit) return;
    // Set before the work, so that a nested Init during the load returns at once.
    isInit = true;
    InitLogicTable();
    InitLogicRes();
    // Stores the record in this hub: GetInstance already returns this instance during Init.
    PlayerData::Load();
}

void GlobalDataManager::InitLogicTable() {
    // Objects that exist are kept, so pointers to them stay valid if this runs again.
    if (!i18n) i18n = std::make_unique<I18N>();
    if (!logicTableGroup) logicTableGroup = std::make_unique<LogicTableGroup>();
    if (!logicTableResource) logicTableResource = std::make_unique<LogicTableResource>();
    if (!animalAnimation) animalAnimation = std::make_unique<AnimalAnimation>();
    if (!logicTableExitGate) logicTableExitGate = std::make_unique<LogicTableExitGate>();
    if (!logicTableEntryGate) logicTableEntryGate = std::make_unique<LogicTableEntryGate>();
    if (!logicTableVisitorAction) logicTableVisitorAction = std::make_unique<LogicTableVisitorAction>();
}

void GlobalDataManager::InitLogicRes() {
    if (!zooGameSceneData) zooGameSceneData = std::make_unique<ZooGameSceneData>();
}

engine::Vector3 GlobalDataManager::SceneForward() {
    // Rebuilt from the constants on each call; the member holds the latest result.
    const auto& forward = Config::globalConfig::getInstace().SceneForward;
    sceneForward = engine::Vector3{forward[0], forward[1], forward[2]};
    return sceneForward;
}
