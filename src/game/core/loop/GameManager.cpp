#include "game/core/loop/GameManager.h"

#include <chrono>

#include "config/globalConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/UIMessage_AddToTick.h"
#include "game/Presentation.h"
#include "game/core/boot/LoadingMgr.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/modules/AnimalModule.h"
#include "game/modules/BuffModule.h"
#include "game/modules/EntryGateModule.h"
#include "game/modules/ItemModule.h"
#include "game/modules/LittleZooModule.h"
#include "game/modules/MiscModule.h"
#include "game/modules/MoveMovableEntityMoudle.h"
#include "game/modules/ParkingCenter.h"
#include "game/modules/PlayerDataModule.h"
#include "game/modules/SpawnModule.h"

void GameManager::Awake() {
    SingletonComponent<GameManager>::Awake();
    try {
        Init();
    } catch (const std::exception& e) {
        // A half-made game (no tick, some modules missing) must never be ticked: the run ends with
        // the error instead. The engine still reports the exception as it reports every other.
        tickObj.reset();
        set_enabled(false);
        engine::Application::FailStartup("GameManager.Init", e.what());
        throw;
    }
    tickObj->Run();
}

void GameManager::Start() {
    GlobalDataManager::GetInstance();
    // From here on pause and focus loss save the record.
    if (LoadingMgr* entry = LoadingMgr::Inst()) entry->isRunning = true;
}

void GameManager::Update() {
    if (!tickObj) return;
    const int deltaMs = Math_F::FloatToInt1000(engine::Time::deltaTime());
    if (tickTimeObserver == nullptr) {
        tickObj->Tick(deltaMs);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    tickObj->Tick(deltaMs);
    tickTimeObserver(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void GameManager::OnDestroy() {
    // The bus must not keep calling a destroyed component.
    subscriptions_.Drop();
    SingletonComponent<GameManager>::OnDestroy();
}

void GameManager::Init() {
    MessageManager* bus = MessageManager::GetInstance();
    bus->SetCallbackNotFoundMessage(&GameManager::OnNotFoundMessage);
    subscriptions_.Listen(
        this,
        Subscriptions::On<&GameManager::OnLoadZooSceneFinished>(GameMessageDefine::LoadZooSceneFinished),
        Subscriptions::On<&GameManager::OnUIMessage_AddToTick>(GameMessageDefine::UIMessage_AddToTick),
        Subscriptions::On<&GameManager::OnUIMessage_RemoveFromTick>(
            GameMessageDefine::UIMessage_RemoveFromTick));
    InitGlobaData();
    InitModule();
    Presentation::Current().UseButtonSound(Config::globalConfig::getInstace().UiButtonSoynd);
    tickObj = std::make_unique<GameManagerTick>();
}

void GameManager::InitGlobaData() {
    GlobalDataManager::GetInstance()->Init();
}

void GameManager::InitModule() {
    // The modules in tick order, one line each; a module is initialised before the next one is
    // created. The full order is: PlayerDataModule, AnimalModule, ParkingCenter, SpawnModule,
    // EntryGateModule, LittleZooModule, BuffModule, ItemModule, MoveMovableEntityMoudle, MiscModule.
    // Each is added below at its place in that order.
    AddModule<PlayerDataModule>();
    AddModule<AnimalModule>();
    AddModule<ParkingCenter>();
    AddModule<SpawnModule>();
    AddModule<EntryGateModule>();
    AddModule<LittleZooModule>();
    AddModule<BuffModule>();
    AddModule<ItemModule>();
    AddModule<MoveMovableEntityMoudle>();
    AddModule<MiscModule>();
    // Everything waits for the zoo scene.
    GameModuleManager::GetInstance()->tickObj->Stop();
}

void GameManager::OnNotFoundMessage(int) {}

void GameManager::OnLoadZooSceneFinished(Message*) {
    GameModuleManager::GetInstance()->tickObj->Run();
}

void GameManager::OnUIMessage_AddToTick(const UIMessage_AddToTick& add) {
    if (add.page) tickObj->AddPageToTick(add.pageName, add.page);
}

void GameManager::OnUIMessage_RemoveFromTick(const MessageString& named) {
    RemovePageFromTick(named.str);
}

void GameManager::Pause(bool isPause) {
    tickObj->isPause = isPause;
}

void GameManager::Pause() {
    tickObj->Pause();
}

void GameManager::Run() {
    tickObj->Run();
}

void GameManager::Stop() {
    tickObj->Stop();
}

void GameManager::Tick(int deltaTimeMS) {
    tickObj->Tick(deltaTimeMS);
}

void GameManager::AddPageToTick(const std::string& name, TickBase* page) {
    tickObj->AddPageToTick(name, page);
}

void GameManager::RemovePageFromTick(const std::string& name) {
    tickObj->RemovePageFromTick(name);
}

void GameManager::UnLoadModule() {
    GameModuleManager::GetInstance()->Realse();
}

void GameManager::Release() {
    subscriptions_.Drop();
    UnLoadModule();
    tickObj->tickedPages.clear();
    tickObj->Stop();
}

void GameManager::Restart() {
    subscriptions_.Drop();
    moduleOrderID = 0;
    Init();
    tickObj->Run();
}
