#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ModuleBusSupport.h"
#include "PlayerDataTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonUtility.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/GameObject.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/core/boot/LoadingMgr.h"

namespace {

// The entry component alone on an object, with the data hub holding a new game.
class BootEntry : public SavedGameFixture {
  protected:
    void SetUp() override {
        SavedGameFixture::SetUp();
        bus = std::make_unique<BusLog>();
        bus->Listen({GameMessageDefine::CalcOffline});
        Launch();
        engine::PlayerPrefs::DeleteKey(PlayerData::PrefsKey);
        entry = engine::GameObject::Create("LoadingMgr")->AddComponent<LoadingMgr>();
    }
    void TearDown() override {
        bus.reset();
        SavedGameFixture::TearDown();
    }
    // The stored record's log-out time, or -1 when nothing is stored.
    static int64_t StoredLogout() {
        const std::string text = Stored();
        if (text.empty()) return -1;
        PlayerData read;
        engine::JsonUtility::FromJsonOverwrite(text, read);
        return read.playerZoo.lastLogoutTime;
    }
    int Offlines() {
        BusLog::Drain();
        return static_cast<int>(bus->Take().size());
    }

    std::unique_ptr<BusLog> bus;
    LoadingMgr* entry = nullptr;
};

TEST_F(BootEntry, WakingSetsTheApplicationUpAndKeepsItsObject) {
    EXPECT_EQ(LoadingMgr::Inst(), entry);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Application::runInBackground());
    EXPECT_EQ(entry->loginTicks, kNow);
    EXPECT_FALSE(entry->isRunning);
}

// Before the game manager's first frame a pause or a focus loss only asks for the offline time;
// a quit saves even then.
TEST_F(BootEntry, BeforeTheGameRunsOnlyQuitSaves) {
    entry->OnApplicationPause(true);
    entry->OnApplicationFocus(false);
    EXPECT_EQ(Offlines(), 2);
    EXPECT_EQ(StoredLogout(), -1);
    now += 5 * DateTime::TicksPerSecond;
    entry->OnApplicationQuit();
    EXPECT_EQ(StoredLogout(), now);
}

TEST_F(BootEntry, WhileRunningPauseAndFocusLossSaveWithAFreshLogoutTime) {
    entry->isRunning = true;
    now += 7 * DateTime::TicksPerSecond;
    entry->OnApplicationFocus(false);
    EXPECT_EQ(StoredLogout(), now);
    now += 3 * DateTime::TicksPerSecond;
    entry->OnApplicationPause(true);
    EXPECT_EQ(StoredLogout(), now);
    EXPECT_EQ(Offlines(), 0);
    // Coming back asks for the offline time and saves nothing.
    const int64_t saved = now;
    now += 60 * DateTime::TicksPerSecond;
    entry->OnApplicationPause(false);
    entry->OnApplicationFocus(true);
    EXPECT_EQ(Offlines(), 2);
    EXPECT_EQ(StoredLogout(), saved);
}

TEST_F(BootEntry, WithoutUsedDataTheSavedRecordIsDeletedOnWake) {
    engine::Engine::Reset();
    engine::PlayerPrefs::SetString(PlayerData::PrefsKey, "{}");
    engine::GameObject* host = engine::GameObject::Create("LoadingMgr");
    host->SetActive(false);
    auto* wiping = host->AddComponent<LoadingMgr>();
    wiping->isUsedData = false;
    host->SetActive(true);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(PlayerData::PrefsKey));
}

struct LocaleCase {
    const char* saved;
    const char* device;
    const char* selected;
    bool errorLogged;
};

class BootLocale : public BootEntry, public testing::WithParamInterface<LocaleCase> {};

// The saved code picks the locale; an empty one the device's; a code that names no culture falls
// back to English with an error that names the saved code.
TEST_P(BootLocale, SavedLocaleChoosesTheInterfaceLanguage) {
    const LocaleCase& c = GetParam();
    setenv("LC_ALL", c.device, 1);
    engine::LocalizationSettings::Initialize(std::string(ZOO_SOURCE_DIR) + "/content");
    GlobalDataManager::GetInstance()->playerData->playerZoo.localeId = c.saved;
    entry->StartCoroutine(entry->SetLocale(engine::SystemLanguage::Chinese));
    for (int i = 0; i < 5; ++i)
        engine::Engine::Get().Step(1.0 / 60.0);
    ASSERT_NE(engine::LocalizationSettings::SelectedLocale(), nullptr);
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->Code(), c.selected);
    EXPECT_EQ(entry->currentLocale, c.saved);
    const std::string expected = std::string(" , use en-US then, prevLocale = ") + c.saved;
    bool found = false;
    for (const std::string& e : errors)
        found = found || e.find(expected) != std::string::npos;
    EXPECT_EQ(found, c.errorLogged);
}

INSTANTIATE_TEST_SUITE_P(Table, BootLocale,
                         testing::Values(LocaleCase{"ja", "de_DE.UTF-8", "ja", false},
                                         LocaleCase{"", "fr_FR.UTF-8", "fr", false},
                                         LocaleCase{"xx-Nowhere", "de_DE.UTF-8", "en", true}));

}  // namespace
