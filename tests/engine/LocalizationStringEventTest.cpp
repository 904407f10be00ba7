// The string-binding component: which texts reach a widget, and when.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/localization/StringTableCollection.h"
#include "engine/scene/GameObject.h"

namespace {

using engine::GameObject;
using engine::LocalizationSettings;
using engine::LocalizeStringEvent;

// Collects in `shown` each text the bound listeners receive, with a two-locale table loaded and
// English selected. Texts are appended in order, so comparing the whole vector checks how often
// the component wrote as well as what it wrote.
class LocalizeStringEventTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears singletons an earlier test may have left, so the locales and texts come from the
        // table built below.
        engine::SingletonRegistry::DestroyAll();
        std::vector<engine::StringTableCollection> collections;
        collections.push_back(engine::StringTableCollection::FromCsv(
            "LocalizationTable", "key,en,de\nTitle,Zoo,Tierpark\nQuit,Quit,Beenden\n"));
        LocalizationSettings::Initialize(std::move(collections));
        Select("en");
        engine::Debug::SetStderrFilter([](engine::LogType) { return false; });
    }
    void TearDown() override {
        engine::SingletonRegistry::DestroyAll();
        // Null replaces the filter from SetUp, which would otherwise stay set for later tests.
        engine::Debug::SetStderrFilter(nullptr);
    }
    static void Select(const std::string& code) {
        LocalizationSettings::SetSelectedLocale(LocalizationSettings::AvailableLocales().FindExact(code));
    }
    // A text widget stand-in: the binding writes into `shown`.
    LocalizeStringEvent* Bind(GameObject* go, const std::string& key) {
        auto* binding = go->AddComponent<LocalizeStringEvent>();
        binding->SetTable("LocalizationTable");
        binding->SetEntry(key);
        binding->RefreshString();
        // Added after the first refresh, so that one cannot reach `shown`; the second refresh
        // supplies the first text if the object is active. The lambda holds the fixture's `this`,
        // so it must not be called once the fixture is gone.
        binding->AddUpdateStringListener([this](const std::string& s) { shown.push_back(s); });
        binding->RefreshString();
        return binding;
    }
    static void Frame() { engine::Engine::Get().Step(1.0 / 60.0); }

    std::vector<std::string> shown;
};

TEST_F(LocalizeStringEventTest, AnActiveTextFollowsTheSelectedLocale) {
    GameObject* text = GameObject::Create("Title");
    Bind(text, "Title");
    // Exactly one text after Bind: adding a listener does not by itself send the current string.
    EXPECT_EQ(shown, (std::vector<std::string>{"Zoo"}));
    Select("de");
    EXPECT_EQ(shown, (std::vector<std::string>{"Zoo", "Tierpark"}));
}

TEST_F(LocalizeStringEventTest, AnInactiveTextCatchesUpWhenItIsShown) {
    GameObject* parent = GameObject::Create("Page");
    GameObject* text = GameObject::Create("Title", parent->transform());
    // The parent is switched off, not the text's own object, so the binding has to respect the
    // state it inherits.
    parent->SetActive(false);
    LocalizeStringEvent* binding = Bind(text, "Title");
    Select("de");
    // Neither the explicit refresh in Bind nor the locale change may write while the object is
    // hidden.
    EXPECT_TRUE(shown.empty());
    parent->SetActive(true);
    // Showing the page sends one text in the current locale; the English one missed in between is
    // not replayed.
    EXPECT_EQ(shown, (std::vector<std::string>{"Tierpark"}));
    binding->set_enabled(false);
    Select("en");
    EXPECT_EQ(shown.size(), 1u);
    binding->set_enabled(true);
    EXPECT_EQ(shown, (std::vector<std::string>{"Tierpark", "Zoo"}));
}

TEST_F(LocalizeStringEventTest, ChangingTheEntryShowsTheNewEntry) {
    LocalizeStringEvent* binding = Bind(GameObject::Create("Button"), "Title");
    // No RefreshString follows, so SetEntry itself has to send the new text.
    binding->SetEntry("Quit");
    EXPECT_EQ(shown.back(), "Quit");
    binding->SetEntry("NoSuchKey");  // a missing entry shows as empty
    EXPECT_EQ(shown.back(), "");
}

TEST_F(LocalizeStringEventTest, ADestroyedTextIsNoLongerWritten) {
    GameObject* text = GameObject::Create("Title");
    Bind(text, "Title");
    engine::Object::Destroy(text);
    // A frame passes before the locale changes, so nothing is checked about the time between
    // Destroy and the next frame.
    Frame();
    Select("de");
    EXPECT_EQ(shown, (std::vector<std::string>{"Zoo"}));
}

TEST_F(LocalizeStringEventTest, ACopyBindsTheSameEntryWithoutTheOriginalsListeners) {
    GameObject* text = GameObject::Create("Title");
    Bind(text, "Title");
    GameObject* copy = engine::Engine::Get().Instantiate(text, nullptr, false);
    auto* copied = copy->GetComponent<LocalizeStringEvent>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->StringReference().TableEntryReference(), "Title");
    EXPECT_EQ(copied->UpdateStringListenerCount(), 0u);
    // Drops the "Zoo" recorded by Bind, so that what follows comes from the locale change alone.
    shown.clear();
    Select("de");
    EXPECT_EQ(shown, (std::vector<std::string>{"Tierpark"}));  // once, from the original
}

TEST_F(LocalizeStringEventTest, ContentPlacesItByNameWithItsFields) {
    engine::Engine::Get();  // registers the engine's component types
    auto component = engine::ComponentRegistry::Create("LocalizeStringEvent");
    ASSERT_NE(component, nullptr);
    component->LoadFields(nlohmann::json{{"table", "LocalizationTable"}, {"entry", "Quit"}});
    // Taken before the component is moved into the object; the move hands over ownership and the
    // pointer still refers to the same component.
    auto* binding = static_cast<LocalizeStringEvent*>(component.get());
    EXPECT_EQ(binding->StringReference().GetLocalizedString(), "Quit");
    GameObject* go = GameObject::Create("Button");
    go->AddComponent(std::move(component));
    // Added after the component is attached, so a text sent on attaching would not be recorded and
    // "Beenden" must be the single entry.
    binding->AddUpdateStringListener([this](const std::string& s) { shown.push_back(s); });
    Select("de");
    EXPECT_EQ(shown, (std::vector<std::string>{"Beenden"}));
}

}  // namespace
