#pragma once
#include <memory>

#include "config/I18N.h"
#include "engine/core/Vector3.h"
#include "framework/Singleton.h"
#include "game/core/data/AnimalAnimation.h"
#include "game/core/data/LogicTableEntryGate.h"
#include "game/core/data/LogicTableExitGate.h"
#include "game/core/data/LogicTableGroup.h"
#include "game/core/data/LogicTableResource.h"
#include "game/core/data/LogicTableVisitorAction.h"
#include "game/core/data/ZooGameSceneData.h"
#include "game/core/save/PlayerData.h"

class LittleSceneUI;

// The shared run-time data: the saved record, the lookup tables derived once from the static
// tables, and the registry of the loaded zoo scene. Built on first use and kept for the run.
class GlobalDataManager : public Singleton<GlobalDataManager> {
  public:
    bool isInit = false;
    // The localisation facade.
    std::unique_ptr<I18N> i18n;
    std::unique_ptr<LogicTableGroup> logicTableGroup;
    std::unique_ptr<LogicTableResource> logicTableResource;
    std::unique_ptr<LogicTableExitGate> logicTableExitGate;
    std::unique_ptr<LogicTableEntryGate> logicTableEntryGate;
    std::unique_ptr<LogicTableVisitorAction> logicTableVisitorAction;
    std::unique_ptr<AnimalAnimation> animalAnimation;
    std::unique_ptr<ZooGameSceneData> zooGameSceneData;
    // The saved record of the run; every other part holds references into it.
    std::unique_ptr<PlayerData> playerData;
    // The scene-widget builder of the gates and enclosures; not created here yet.
    LittleSceneUI* littleSceneUI = nullptr;
    engine::Vector3 sceneForward{0.0f, 0.0f, 0.0f};

    GlobalDataManager() = default;
    // Once: the derived tables, the scene registry and the saved record. Later calls do nothing.
    void Init() override;
    void InitLogicTable();
    void InitLogicRes();
    // The zoo's forward direction, from the global constants.
    engine::Vector3 SceneForward();
};
