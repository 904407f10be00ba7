// The settings page and the consent page on the game's own templates and string tables, clicked
// through the event system like a player.
#include <gmock/gmock.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "PageTestSupport.h"
#include "config/I18N.h"
#include "engine/core/Application.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UITestDriver.h"
#include "game/core/data/GlobalDataManager.h"
#include "ui/UIConsentForm.h"
#include "ui/UISettingsPage.h"

using namespace pagetest;

namespace {

// Keeps the music and sound switches as the real manager's saved switches would, and records
// every mute request.
class SwitchSound : public SoundManager {
  public:
    // The argument says "muted" while the field says "on", hence the negation. The request is
    // recorded even when it changes nothing, so a surplus call shows up in the tests.
    void MuteMusic(bool isMuted) override {
        music = !isMuted;
        requests.push_back({"music", isMuted});
    }
    void MuteSound(bool mute) override {
        sound = !mute;
        requests.push_back({"sound", mute});
    }
    bool IsMusic() override { return music; }
    bool IsSound() override { return sound; }
    // Does nothing and records nothing, so click sounds don't mix with the mute requests.
    void PlaySound(const std::string&) override {}

    struct Request {
        std::string what;
        bool muted;
        // Lets the tests compare whole request lists, and so check number, order and content in
        // one go.
        bool operator==(const Request&) const = default;
        // GoogleTest finds this by argument-dependent lookup and prints a readable list when a
        // comparison fails.
        friend void PrintTo(const Request& r, std::ostream* os) {
            *os << r.what << (r.muted ? " muted" : " unmuted");
        }
    };
    bool music = true;
    bool sound = true;
    std::vector<Request> requests;
};

// An empty behaviour: I18N needs some live component as its host, and nothing more is asked of it
// here.
struct RoutineHost : engine::ScriptBehaviour {};

class UISettingsPageTest : public GamePageTest {
  protected:
    void SetUp() override {
        GamePageTest::SetUp();
        host = engine::GameObject::Create("LoadingMgr")->AddComponent<RoutineHost>();
        // The hook reads the member when it is called, not when it is set. It also captures this
        // test object, which is why TearDown has to take it away.
        I18N::routineHost = [this] { return host; };
    }
    void TearDown() override {
        // Removed before the base class tears down, so the hook can't be called for a test object
        // that is on its way out.
        I18N::routineHost = nullptr;
        GamePageTest::TearDown();
    }

    // Call it before showing the page, which takes its switches from the manager when the view is
    // bound. The fields are set directly and not through the mute methods, so the request list
    // starts empty.
    SwitchSound* AddSound(bool music, bool sound) {
        auto* s = engine::GameObject::Create("SoundManager")->AddComponent<SwitchSound>();
        s->music = music;
        s->sound = sound;
        return s;
    }
    static void Click(UIPage* page, const std::string& path) { ClickAndStep(page, path, 3); }
    // A wrong path and a missing toggle both come back as null.
    static engine::Toggle* ToggleAt(UIPage* page, const std::string& path) {
        engine::Transform* t = page->sceneTransform->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Toggle>() : nullptr;
    }
    // A missing widget gives a marker text, so a comparison fails with a readable message instead
    // of following a null pointer.
    static std::string TextAt(UIPage* page, const std::string& path) {
        engine::Transform* t = page->sceneTransform->Find(path);
        engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text>";
    }
    // The newest event alone, parsed so that tests compare its fields and not the spelling of the
    // JSON.
    static nlohmann::json LastEvent() {
        return nlohmann::json::parse(engine::AnalyticsService::LastEvents(1));
    }
    static PlayerData& Record() { return *GlobalDataManager::GetInstance()->playerData; }

    RoutineHost* host = nullptr;
};

TEST_F(UISettingsPageTest, EachFlagSwitchesToItsLocaleSavesItAndReportsIt) {
    AddSound(true, true);
    UISettingsPage* page = Show<UISettingsPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->sceneObject);
    // Kept from before the first click, to compare with the title in the other languages.
    const std::string englishTitle = TextAt(page, "UI/UiBg/Title");
    EXPECT_EQ(englishTitle, "Settings");
    for (const UISettingsPage::LocaleButton& flag : UISettingsPage::kLocaleButtons) {
        SCOPED_TRACE(flag.code);
        // Each table entry pairs a locale code with a pointer to the page member that holds its
        // button; null here means that button wasn't bound.
        EXPECT_NE((page->*flag.field).get(), nullptr);
        const int eventsBefore = engine::AnalyticsService::eventCount();
        Click(page, std::string(UISettingsPage::kFlagsPath) + flag.code);

        EXPECT_EQ(Record().playerZoo.localeId, flag.code);
        // Without a new event LastEvent would return the one from the previous flag, so the count
        // has to have grown first.
        ASSERT_GT(engine::AnalyticsService::eventCount(), eventsBefore);
        const nlohmann::json event = LastEvent();
        EXPECT_EQ(event["event"], "UISettings");
        EXPECT_EQ(event["params"], nlohmann::json({{"change_locale", flag.code}}));
        const engine::Locale* selected = engine::LocalizationSettings::SelectedLocale();
        ASSERT_NE(selected, nullptr);
        EXPECT_EQ(selected->Code(), flag.code);
        // The open page follows the new language.
        const std::optional<std::string> title =
            GlobalDataManager::GetInstance()->i18n->GetL10N("Ui_Text_39");
        ASSERT_TRUE(title.has_value());
        EXPECT_EQ(TextAt(page, "UI/UiBg/Title"), *title);
        // Guards against a page and a table that both stay in English and therefore agree. English
        // itself is left out, as its title is bound to be the same.
        if (std::string(flag.code) != "en") {
            EXPECT_NE(*title, englishTitle);
        }
    }
    EXPECT_TRUE(page->isActive()) << "choosing a language leaves the page up";
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
}

TEST_F(UISettingsPageTest, ChoosingBrazilianPortugueseStoresItsOwnCode) {
    UISettingsPage* page = Show<UISettingsPage>();
    ASSERT_NE(page, nullptr);
    // The code has a region part, which must come through whole in the saved record, the event and
    // the selected locale, not shortened to "pt".
    Click(page, std::string(UISettingsPage::kFlagsPath) + "pt-BR");
    EXPECT_EQ(Record().playerZoo.localeId, "pt-BR");
    EXPECT_EQ(LastEvent()["params"]["change_locale"], "pt-BR");
    EXPECT_EQ(engine::LocalizationSettings::SelectedLocale()->Code(), "pt-BR");
    EXPECT_EQ(TextAt(page, std::string(UISettingsPage::kFlagsPath) + "pt-BR/Text"), "Português (Brasil)")
        << "language names are not translated";
}

TEST_F(UISettingsPageTest, TheSwitchesShowTheSoundManagersStateWhenTheViewIsBound) {
    struct Case {
        bool music;
        bool sound;
        // The template's switches are on: one that turns off here mutes again, once.
        std::vector<SwitchSound::Request> requests;
    };
    // Setting a switch to off while binding fires its change handler, which asks for the mute
    // again. So music off and sound on gives one music request, both off gives music and then
    // sound, and both on gives none.
    const std::vector<Case> cases = {
        {true, true, {}},
        {false, true, {{"music", true}}},
        {true, false, {{"sound", true}}},
        {false, false, {{"music", true}, {"sound", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
        // SetUp runs once per test, not once per case, so the loop starts the engine, the page
        // manager and the component registration afresh; otherwise the page would stay bound to
        // the previous case's manager.
        engine::Engine::Reset();
        PageMgr::Clear();
        RegisterGameComponents();
        SwitchSound* sound = AddSound(c.music, c.sound);
        UISettingsPage* page = Show<UISettingsPage>();
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->musicButton.get(), nullptr);
        ASSERT_NE(page->sfxButton.get(), nullptr);
        EXPECT_EQ(page->musicButton->isOn(), c.music);
        EXPECT_EQ(page->sfxButton->isOn(), c.sound);
        EXPECT_EQ(sound->requests, c.requests);
    }
}

TEST_F(UISettingsPageTest, SwitchingOffMutesAtOnceAndSwitchingOnUnmutes) {
    struct Case {
        const char* path;
        const char* what;
    };
    // The same steps run for both switches, each on a fresh engine with music and sound on.
    for (const Case& c :
         {Case{UISettingsPage::kMusicToggle, "music"}, Case{UISettingsPage::kSoundToggle, "sound"}}) {
        SCOPED_TRACE(c.what);
        engine::Engine::Reset();
        PageMgr::Clear();
        RegisterGameComponents();
        SwitchSound* sound = AddSound(true, true);
        UISettingsPage* page = Show<UISettingsPage>();
        ASSERT_NE(page, nullptr);
        Click(page, c.path);
        EXPECT_FALSE(ToggleAt(page, c.path)->isOn());
        // Exactly one request, for the switch that was clicked; a second entry would mean the
        // handler ran twice or reached the other channel.
        EXPECT_EQ(sound->requests, (std::vector<SwitchSound::Request>{{c.what, true}}));
        Click(page, c.path);
        EXPECT_TRUE(ToggleAt(page, c.path)->isOn());
        // The list keeps its history: off and on again gives a mute followed by an unmute.
        EXPECT_EQ(sound->requests, (std::vector<SwitchSound::Request>{{c.what, true}, {c.what, false}}));
        EXPECT_TRUE(sound->IsMusic());
        EXPECT_TRUE(sound->IsSound());
    }
}

TEST_F(UISettingsPageTest, WithoutASoundManagerTheSwitchesStillWork) {
    // AddSound isn't called, so the handlers run with no manager to ask or to tell.
    UISettingsPage* page = Show<UISettingsPage>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->musicButton->isOn()) << "the template's state";
    Click(page, UISettingsPage::kMusicToggle);
    Click(page, UISettingsPage::kSoundToggle);
    EXPECT_FALSE(page->musicButton->isOn());
    EXPECT_FALSE(page->sfxButton->isOn());
}

TEST_F(UISettingsPageTest, PrivacyOpensTheConsentPageOnTopAndReportsTheClick) {
    AddSound(true, true);
    UISettingsPage* page = Show<UISettingsPage>();
    ASSERT_NE(page, nullptr);
    // The click must do two things: open the consent page and report the button, both checked
    // below.
    Click(page, UISettingsPage::kPrivacyButton);

    UIConsentForm* consent = PageMgr::GetPage<UIConsentForm>();
    ASSERT_NE(consent, nullptr);
    EXPECT_TRUE(consent->isActive());
    // The settings page stays up underneath, ready for when the consent page closes.
    EXPECT_TRUE(page->isActive());
    const nlohmann::json event = LastEvent();
    EXPECT_EQ(event["event"], "UISettings");
    EXPECT_EQ(event["params"], nlohmann::json({{"clicked", "PrivacyButton"}}));
    EXPECT_EQ(TextAt(consent, "Ui/UiBg/Title"), "Privacy Settings");

    // Drawn over the settings page: the player's clicks reach the consent page's switch.
    ASSERT_FALSE(Record().isConsent);
    // Three clicks take the choice from false to true, false and true again. It ends on true so
    // that the checks after closing have something other than the default to find.
    Click(consent, UIConsentForm::kConsentToggle);
    EXPECT_TRUE(Record().isConsent);
    Click(consent, UIConsentForm::kConsentToggle);
    EXPECT_FALSE(Record().isConsent);
    Click(consent, UIConsentForm::kConsentToggle);
    EXPECT_TRUE(Record().isConsent);

    Click(consent, UIConsentForm::kCloseButton);
    EXPECT_FALSE(consent->isActive());
    EXPECT_TRUE(page->isActive()) << "closing the consent page goes back to the settings";
    EXPECT_TRUE(Record().isConsent) << "closing keeps the choice";
    // The choice is stored at once with the saved game.
    const std::string stored = engine::PlayerPrefs::GetString(PlayerData::PrefsKey);
    EXPECT_NE(stored.find(R"("isConsent":true)"), std::string::npos);
}

TEST_F(UISettingsPageTest, TheConsentSwitchOpensAtTheChoiceOfThisRun) {
    // Set before the page is shown, so the switch has to pick up the record rather than the
    // template's state.
    Record().isConsent = true;
    UIConsentForm* consent = Show<UIConsentForm>();
    ASSERT_NE(consent, nullptr);
    ASSERT_NE(consent->consentToggle.get(), nullptr);
    EXPECT_TRUE(consent->consentToggle->isOn());
    // Setting the switch while opening must not flip or overwrite the stored choice.
    EXPECT_TRUE(Record().isConsent);
    Click(consent, UIConsentForm::kConsentToggle);
    EXPECT_FALSE(Record().isConsent);
}

TEST_F(UISettingsPageTest, CloseHidesThePageAndChangesNothing) {
    SwitchSound* sound = AddSound(true, true);
    UISettingsPage* page = Show<UISettingsPage>();
    ASSERT_NE(page, nullptr);
    // Language and event count are noted first, so the checks show that closing left both as they
    // were.
    const std::string locale = Record().playerZoo.localeId;
    const int events = engine::AnalyticsService::eventCount();
    Click(page, UISettingsPage::kCloseButton);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(Record().playerZoo.localeId, locale);
    EXPECT_EQ(engine::AnalyticsService::eventCount(), events);
    // No mute or unmute was sent, either on opening with both switches on or on closing.
    EXPECT_TRUE(sound->requests.empty());
    // GetPage returns null for a page that wasn't made, so closing didn't open the consent page on
    // the way out.
    EXPECT_EQ(PageMgr::GetPage<UIConsentForm>(), nullptr);
}

}  // namespace
