#include "game/core/GameRun.h"

#include "ads/AnalyticsHandler.h"
#include "engine/AdsService.h"
#include "engine/AnalyticsService.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/LocalizationSettings.h"
#include "framework/MessageManager.h"
#include "framework/ResourceManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameModuleManager.h"
#include "game/core/GlobalDataManager.h"
#include "game/core/ZooGameLoader.h"
#include "game/entities/EntityManager.h"
#include "ui/PageMgr.h"

void ForgetGameRun() {
    engine::Engine::Reset();
    if (GameModuleManager* modules = GameModuleManager::GetInstanceIfAny()) modules->Realse();
    GameModuleManager::DestroyInstance();
    if (EntityManager* entities = EntityManager::GetInstanceIfAny()) entities->Release();
    ZooGameLoader::DestroyInstance();
    GlobalDataManager::DestroyInstance();
    MessageManager::DestroyInstance();
    ResourceManager::DestroyInstance();
    GameManager::moduleOrderID = 0;
    PageMgr::Clear();
    AnalyticsHandler::DestroyInstance();
    engine::AnalyticsService::Reset();
    engine::AdsService::Reset();
    engine::LocalizationSettings::Reset();
    engine::Application::ResetState();
}
