/*
 * Sets up the application in Awake, brings up language, music and the loading page in a coroutine
 * begun by Start, and then keeps the record saved. Pause, focus loss, quitting and the timers in
 * Update all go through the static SaveNow, which restarts both timers and drops a pending
 * request, so one save covers every cause. The static _inst ties SaveNow and the I18N callbacks to
 * the live object, and OnDestroy clears it together with those callbacks.
 */
#include "game/core/boot/LoadingMgr.h"

#include <fmt/format.h>
#include <ctime>
#include <nlohmann/json.hpp>

#include "config/I18N.h"
#include "config/globalConfig.h"
#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"
#include "engine/localization/CultureInfo.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/MessageManager.h"
#include "framework/SoundManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/PlayerData.h"
#include "game/core/save/SaveStatus.h"

namespace {
constexpr int kNeverSleep = -1;

std::string LocalTimeText() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
}  // namespace

// Each read passes the field's present value as the fallback, so a key left out of the data keeps
// the class default. The two enums are read as plain integers.
void LoadingMgr::LoadFields(const nlohmann::json& fields) {
    using engine::fields::Read;
    isUsedData = Read<bool>(fields, "isUsedData", isUsedData);
    isExceptionQuit = Read<bool>(fields, "isExceptionQuit", isExceptionQuit);
    isShowException = Read<bool>(fields, "isShowException", isShowException);
    language = static_cast<engine::SystemLanguage>(Read<int>(fields, "language", static_cast<int>(language)));
    isUsedlanguage = Read<bool>(fields, "isUsedlanguage", isUsedlanguage);
    useRussianLocale = Read<bool>(fields, "useRussianLocale", useRussianLocale);
    runTimeLoaderType = static_cast<RunTimeLoaderType>(
        Read<int>(fields, "runTimeLoaderType", static_cast<int>(runTimeLoaderType)));
    ExtendLoadGroupNum = Read<int>(fields, "ExtendLoadGroupNum", ExtendLoadGroupNum);
    debugCamera = Read<bool>(fields, "debugCamera", debugCamera);
}

void LoadingMgr::Awake() {
    currentLocale.clear();
    _inst = this;
    // Both listeners capture this, so their ids are kept for Unhook, which must run before the
    // object is gone.
    lowMemoryHook_ = engine::Application::AddLowMemoryListener([this] { OnMemoryWarnning(); });
    logHook_ = engine::Debug::AddLogHook(
        [this](const std::string& condition, const std::string& stackTrace, engine::LogType type) {
            OnLogCallback(condition, stackTrace, type);
        });
    hooked_ = true;
    engine::Application::set_targetFrameRate(60);
    engine::Application::set_sleepTimeout(kNeverSleep);
    engine::Application::set_runInBackground(false);
    _rootObject = engine::Ref<engine::GameObject>(gameObject());
    loginTicks = DateTime::NowTicks();
    InitPlayerData();
    engine::Object::DontDestroyOnLoad(gameObject());
    // The language facade and locale switches reach this object, which lives for the run.
    I18N::routineHost = [] { return static_cast<engine::ScriptBehaviour*>(_inst); };
    // An empty optional means that no language is fixed: isUsedlanguage is off or the object is
    // gone.
    I18N::fixedLanguage = []() -> std::optional<engine::SystemLanguage> {
        if (_inst == nullptr || !_inst->isUsedlanguage) return std::nullopt;
        return _inst->language;
    };
}

void LoadingMgr::Start() {
    StartCoroutine(EntryRoutine());
}

void LoadingMgr::OnDestroy() {
    Unhook();
    // If a later instance's Awake has taken over _inst, the older one must leave the pointer and
    // the callbacks alone.
    if (_inst == this) {
        _inst = nullptr;
        I18N::routineHost = nullptr;
        I18N::fixedLanguage = nullptr;
    }
}

void LoadingMgr::InitPlayerData() {
    if (!isUsedData) engine::PlayerPrefs::DeleteKey(PlayerData::PrefsKey);
}

engine::Routine LoadingMgr::EntryRoutine() {
    co_await engine::WaitFor(engine::LocalizationSettings::InitializationOperation());
    // SetLocale picks from this list, so the routine looks again each frame until there is an
    // entry.
    while (engine::LocalizationSettings::AvailableLocales().Locales().empty())
        co_await engine::NextFrame{};
    co_await SetLocale(language);
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->PlayBGMusicAsync(Config::globalConfig::getInstace().ZooSceneBGM);
    Presentation::Current().ShowPage("UILoading");
}

// The argument is ignored: the locale comes from the record's localeId, or from the current UI
// culture when there is no record or the id is empty. An id that CultureInfo does not know falls
// back to en-US, while currentLocale keeps the unknown id.
engine::Routine LoadingMgr::SetLocale(engine::SystemLanguage) {
    co_await engine::WaitFor(engine::LocalizationSettings::InitializationOperation());
    PlayerData* record = GlobalDataManager::GetInstance()->playerData.get();
    currentLocale = record != nullptr ? record->playerZoo.localeId : std::string();
    engine::CultureInfo culture = engine::CultureInfo::InvariantCulture();
    try {
        culture = currentLocale.empty() ? engine::CultureInfo::CurrentUICulture()
                                        : engine::CultureInfo::GetCultureInfo(currentLocale);
    } catch (const engine::CultureNotFoundException& e) {
        engine::Debug::LogError(std::string(e.what()) + " , use en-US then, prevLocale = " + currentLocale);
        culture = engine::CultureInfo::GetCultureInfo("en-US");
    }
    engine::LocalizationSettings::SetSelectedLocale(
        engine::LocalizationSettings::AvailableLocales().GetLocale(engine::LocaleIdentifier(culture.Name())));
}

void LoadingMgr::OnMemoryWarnning() {
    engine::Resources::UnloadUnusedAssets();
}

void LoadingMgr::OnLogCallback(const std::string& condition, const std::string& stackTrace,
                               engine::LogType type) {
    // isExceptionQuit takes effect only together with isShowException, since this return comes
    // first.
    if (type != engine::LogType::Exception || !isShowException) return;
    Presentation::Current().ShowPage("UIShowException", std::any(condition + "\n\n" + stackTrace));
    if (isExceptionQuit) engine::Application::Quit();
}

void LoadingMgr::SaveNow() {
    // Before the hub has a record there is nothing to save.
    PlayerData* record = GlobalDataManager::GetInstance()->playerData.get();
    if (record == nullptr) return;
    // Timers and request are cleared before writing, so a save that fails is tried again at the
    // next request or after another 30 seconds, not on every frame.
    if (_inst != nullptr) {
        _inst->sinceSave_ = 0.0f;
        _inst->sinceRequestedSave_ = 0.0f;
    }
    SaveStatus::TakeRequest();
    PlayerData::Logout();
    PlayerData::Save(*record);
}

void LoadingMgr::OnApplicationPause(bool pause) {
    if (pause && isRunning) {
        SaveNow();
        return;
    }
    MessageManager::GetInstance()->Send(GameMessageDefine::CalcOffline);
}

void LoadingMgr::OnApplicationFocus(bool focus) {
    if (!focus && isRunning) {
        SaveNow();
        return;
    }
    MessageManager::GetInstance()->Send(GameMessageDefine::CalcOffline);
}

void LoadingMgr::Update() {
    if (!isRunning) return;
    // Unscaled time keeps the save clocks going while game time is slowed or stopped.
    sinceSave_ += engine::Time::unscaledDeltaTime();
    sinceRequestedSave_ += engine::Time::unscaledDeltaTime();
    // A crash costs at most the play since the last save; a held upgrade button asks for a save
    // every frame, so those saves are at most one a second.
    const bool requested = SaveStatus::requested() && sinceRequestedSave_ >= kRequestedSaveGapSeconds;
    // After 5 quiet seconds a request is met by the next Update; if requests then come every
    // frame, the next save waits until sinceRequestedSave_ is back at 1.0. Either kind of save
    // also restarts the 30 seconds.
    if (sinceSave_ < kAutoSaveSeconds && !requested) return;
    SaveNow();
}

void LoadingMgr::OnApplicationQuit() {
    // The log hook goes first, so an exception logged while saving cannot open a page or ask to
    // quit again. Unlike pause and focus loss, quitting saves even when isRunning is false.
    Unhook();
    // Saved first: whatever happens to the log, the game is kept.
    SaveNow();
    engine::Debug::LogError(fmt::format("{0} 退出 ", LocalTimeText()));
}

void LoadingMgr::Unhook() {
    // Quitting and OnDestroy both come here; the flag keeps the ids from being removed twice.
    if (!hooked_) return;
    hooked_ = false;
    engine::Application::RemoveLowMemoryListener(lowMemoryHook_);
    engine::Debug::RemoveLogHook(logHook_);
}
