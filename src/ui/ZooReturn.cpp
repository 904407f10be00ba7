/*
 * Saves the player's record, takes the zoo's run-time singletons down one after another and starts
 * again at the loading page. Start hands over to the static Rebuild, which saves, empties the page
 * manager, removes the managers, restarts the GameManager and shows UILoading. PrepareLeave does
 * the smaller job of saving and closing the active pages, and leaves the singletons in place.
 * Saving has to come before the data hub is destroyed, because the record is reached through the
 * hub.
 */
#include "ui/ZooReturn.h"

#include <vector>

#include "engine/core/Object.h"
#include "framework/PoolManager.h"
#include "game/core/boot/ZooGameLoader.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/core/save/PlayerData.h"
#include "game/entities/CalcPathManager.h"
#include "game/entities/EntityManager.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/LittleZooBuildinPosManager.h"
#include "game/entities/LittleZooPosManager.h"
#include "game/entities/PathManager.h"
#include "game/modules/MiscModel.h"
#include "ui/PageMgr.h"
#include "ui/UILoading.h"
#include "ui/UIPage.h"

void ZooReturn::Start() {
    Rebuild();
}

void ZooReturn::SaveRecord() {
    // Nothing is written when there is no hub yet or the hub holds no record.
    if (GlobalDataManager* hub = GlobalDataManager::GetInstanceIfAny())
        if (PlayerData* record = hub->playerData.get()) PlayerData::Save(*record);
}

void ZooReturn::PrepareLeave() {
    SaveRecord();
    // Hiding a page drops what it registered; pages closed here are not left listening.
    for (UIPage* page : PageMgr::GetActivePages())
        PageMgr::ClosePage(page);
}

void ZooReturn::DropPages() {
    // The loop walks its own copy of the list, which stays the same whatever ClosePage does to the
    // active pages.
    for (UIPage* page : std::vector<UIPage*>(PageMgr::GetActivePages()))
        PageMgr::ClosePage(page);
    // The views go before Clear, while the pages can still be reached through the manager; a page
    // without a view is skipped.
    for (UIPage* page : PageMgr::AllPages())
        if (engine::GameObject* view = page->sceneObject.get()) engine::Object::Destroy(view);
    PageMgr::Clear();
}

void ZooReturn::Rebuild() {
    ++rebuilds_;
    SaveRecord();
    DropPages();
    // The modules first: their release drops their bus handlers and what they placed.
    if (GameModuleManager* modules = GameModuleManager::GetInstanceIfAny()) modules->Realse();
    GameModuleManager::DestroyInstance();
    // Release runs only on an instance that already exists, and before DestroyInstance takes it
    // away.
    if (EntityManager* entities = EntityManager::GetInstanceIfAny()) entities->Release();
    EntityManager::DestroyInstance();
    if (PoolManager* pools = PoolManager::GetInstanceIfAny()) pools->Release();
    PoolManager::DestroyInstance();
    ZooGameLoader::DestroyInstance();
    PathManager::DestroyInstance();
    CalcPathManager::DestroyInstance();
    GroundParingSpacePathManager::DestroyInstance();
    LittleZooBuildinPosManager::DestroyInstance();
    LittleZooPosManager::DestroyInstance();
    MiscModel::DestroyInstance();
    // The saved game is read again, as at launch.
    GlobalDataManager::DestroyInstance();
    if (GameManager* game = GameManager::GetInstance()) game->Restart();
    // Shown last, since DropPages above would close a page opened earlier.
    PageMgr::ShowPage<UILoading>();
}
