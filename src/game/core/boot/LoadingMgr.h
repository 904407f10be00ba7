#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/localization/SystemLanguage.h"
#include "engine/scene/GameObject.h"
#include "game/core/boot/RunTimeLoaderType.h"

namespace engine {
enum class LogType;
}

// The application's entry component in the first scene: sets the application up, keeps its
// object for the whole run, picks the interface language, starts the music and shows the loading
// page. Afterwards it saves the record when the game is paused, loses focus or quits, every 30
// seconds of play, and soon after a purchase.
class LoadingMgr : public engine::ScriptBehaviour {
  public:
    static LoadingMgr* Inst() { return _inst; }
    engine::GameObject* RootObject() const { return _rootObject.get(); }

    std::string currentLocale;
    bool isUsedData = true;
    bool isExceptionQuit = false;
    bool isShowException = false;
    engine::SystemLanguage language = engine::SystemLanguage::Chinese;
    bool isUsedlanguage = true;
    bool useRussianLocale = false;
    RunTimeLoaderType runTimeLoaderType = RunTimeLoaderType::Game;
    int ExtendLoadGroupNum = 1;
    bool debugCamera = false;
    int64_t loginTicks = 0;
    // Set by the game manager before its first frame; until then pause and focus loss do not save.
    bool isRunning = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool pause) override;
    void OnApplicationFocus(bool focus) override;
    void OnApplicationQuit() override;
    void LoadFields(const nlohmann::json& fields) override;

    engine::Routine SetLocale(engine::SystemLanguage ignored);
    void OnMemoryWarnning();
    void OnLogCallback(const std::string& condition, const std::string& stackTrace, engine::LogType type);
    void InitThridPart() {}

    static constexpr float kAutoSaveSeconds = 30.0f;
    static constexpr float kRequestedSaveGapSeconds = 1.0f;

  private:
    engine::Routine EntryRoutine();
    void InitPlayerData();
    void Unhook();
    static void SaveNow();

    static inline LoadingMgr* _inst = nullptr;
    engine::Ref<engine::GameObject> _rootObject;
    int lowMemoryHook_ = 0;
    int logHook_ = 0;
    bool hooked_ = false;
    // Play time since the last save, and since the last save a purchase could have asked for.
    float sinceSave_ = 0.0f;
    float sinceRequestedSave_ = 0.0f;
};
