#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/SingletonRegistry.h"
#include "framework/SingletonComponent.h"
#include "framework/Subscriptions.h"
#include "game/core/loop/GameManagerTick.h"
#include "game/core/loop/GameModuleManager.h"

class Message;
class MessageString;
class UIMessage_AddToTick;

// Owns the frame loop: on waking it starts the data hub and the game modules (created, initialised
// and left stopped until the zoo scene has loaded), and every frame it ticks the game tick with the
// frame's whole milliseconds.
class GameManager : public SingletonComponent<GameManager> {
  public:
    // The order id the next module takes.
    static inline int moduleOrderID = 0;

    std::unique_ptr<GameManagerTick> tickObj;
    // Told how long each game tick took, in milliseconds (run statistics); none by default.
    static inline void (*tickTimeObserver)(double milliseconds) = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Init();
    void InitGlobaData();
    void InitModule();

    // A paused game tick still drains the bus.
    void Pause(bool isPause);
    void Pause();
    void Run();
    void Stop();
    void Tick(int deltaTimeMS);
    void AddPageToTick(const std::string& name, TickBase* page);
    void RemovePageFromTick(const std::string& name);
    void UnLoadModule();
    void Release();
    // A fresh set of modules and data hub for a zoo built again in this run (the way back from the
    // mini-game); the previous ones must have been released.
    void Restart();

    static void OnNotFoundMessage(int messageID);
    void OnLoadZooSceneFinished(Message* msg);
    void OnUIMessage_AddToTick(const UIMessage_AddToTick& add);
    void OnUIMessage_RemoveFromTick(const MessageString& named);

  private:
    template <class M>
    static void AddModule() {
        // The numbering starts again with the next run.
        engine::SingletonRegistry::Add(&moduleOrderID, [] { moduleOrderID = 0; });
        GameModuleManager::GetInstance()->AddMoudle(std::make_unique<M>(moduleOrderID++));
    }
    Subscriptions subscriptions_;
};
