#pragma once
// Shared fixture for the page framework tests: a fresh world and page registry per test, page
// templates from tests/ui/fixtures/content, a two-language string table, and small page classes that
// count what the framework calls on them.
#include <gmock/gmock.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/StringTableCollection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Screen.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITestDriver.h"
#include "framework/MessageManager.h"
#include "framework/SoundManager.h"
#include "game/core/data/GlobalDataManager.h"
#include "ui/PageMgr.h"
#include "ui/UIPage.h"
#include "ui/UIPresentation.h"
#include "ui/UIRoot.h"

namespace pagetest {

// A page that counts the framework's calls and binds its "#" texts with its own cache.
class CountingPage : public UIPage {
  public:
    CountingPage(const char* pageName, UIType type, UIMode mode, std::string path = "uiprefab/UITestPanel",
                 UITickedMode ticked = UITickedMode::None)
        : UIPage(pageName, type, mode, UICollider::None, ticked) {
        uiPath = std::move(path);
    }
    void BindView(engine::GameObject* view) override {
        UIPage::BindView(view);
        ++binds;
        if (sceneTransform) GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
    }
    void Active() override {
        ++actives;
        UIPage::Active();
    }
    void Refresh() override {
        ++refreshes;
        refreshedWith = m_data;
    }
    void OnLocaleChanged() override { ++localeChanges; }
    void Tick(int deltaTimeMS) override { ticks.push_back(deltaTimeMS); }

    engine::Text* TextAt(const std::string& path) const {
        engine::Transform* t = sceneTransform ? sceneTransform->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    engine::GameObject* Child(const std::string& path) const {
        engine::Transform* t = sceneTransform ? sceneTransform->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }

    int binds = 0;
    int actives = 0;
    int refreshes = 0;
    int localeChanges = 0;
    std::any refreshedWith;
    std::vector<int> ticks;
};

// The usual game page: fixed layer, shown and hidden at once.
class PanelPage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UITestPanel";
    PanelPage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing) {}
};

// A page without a view, like the loading page.
class ViewlessPage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIViewless";
    ViewlessPage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing, "") {}
};

class MissingPage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIMissing";
    MissingPage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing, "uiprefab/NoSuchPage") {}
};

// Pages that take part in the back stack (normal layer, animated).
class StackPageA : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIStackA";
    StackPageA() : CountingPage(kPageName, UIType::Normal, UIMode::DoScale) {}
};
class StackPageB : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIStackB";
    StackPageB() : CountingPage(kPageName, UIType::Normal, UIMode::DoScale) {}
};

// Ticked every frame once bound.
class TickedPage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UITicked";
    TickedPage()
        : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing, "uiprefab/UITestPanel",
                       UITickedMode::Update) {}
};

// Records the sounds it is asked to play.
class RecordingSound : public SoundManager {
  public:
    void PlaySound(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

class PageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        Presentation::Install(std::make_unique<UIPresentation>());
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/tests/ui/fixtures/content");
        engine::Resources::Rescan();
        RegisterGameComponents();
        engine::Screen::SetSize(540, 960);
        std::vector<engine::StringTableCollection> collections;
        collections.push_back(engine::StringTableCollection::FromCsv(
            "LocalizationTable",
            "key,en,de\nTitle,Zoo,Tierpark\nQuit,Quit,Beenden\nToast,Well done,Gut gemacht\n"));
        engine::LocalizationSettings::Initialize(std::move(collections));
        SelectLocale("en");
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& c, const std::string&, engine::LogType t) {
                logs.push_back({c, t});
            });
        engine::Debug::SetStderrFilter([](engine::LogType t) { return t == engine::LogType::Exception; });
    }
    void TearDown() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Screen::ResetToDefaults();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetStderrFilter(nullptr);
    }

    static void SelectLocale(const std::string& code) {
        engine::LocalizationSettings::SetSelectedLocale(
            engine::LocalizationSettings::AvailableLocales().FindExact(code));
    }
    static void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(dt);
    }
    // The text of the Text at a child path of the page's view, or a note naming the path.
    static std::string TextOf(const UIPage* page, const std::string& path) {
        engine::Transform* t = page->sceneTransform ? page->sceneTransform->Find(path) : nullptr;
        engine::Text* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<no text at " + path + ">";
    }
    // Clicks the widget at a child path of the page's view like a player (down in the next frame,
    // up and clicked in the one after), then steps `frames` frames of `dt`.
    static void ClickAndStep(const UIPage* page, const std::string& path, int frames,
                             double dt = 1.0 / 60.0) {
        ASSERT_TRUE(engine::UITestDriver::Click(page->sceneObject.get(), path)) << path;
        Frames(frames, dt);
    }
    template <class T>
    static T* Show(std::any data = {}) {
        PageMgr::ShowPage<T>(std::move(data));
        return PageMgr::GetPage<T>();
    }
    // Log lines of a type that contain the text.
    int CountLogs(engine::LogType type, const std::string& text) const {
        int n = 0;
        for (const auto& l : logs)
            n += l.type == type && l.text.find(text) != std::string::npos;
        return n;
    }
    int CountLogs(engine::LogType type) const {
        int n = 0;
        for (const auto& l : logs)
            n += l.type == type;
        return n;
    }

    struct LogLine {
        std::string text;
        engine::LogType type;
    };
    std::vector<LogLine> logs;

  private:
    int hook_ = 0;
};

// Pages on the game's own content: its templates, its string tables in English, a fresh saved
// record in a memory store, and the analytics and ads stand-ins started afresh.
class GamePageTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        engine::Application::set_contentPath(ZOO_DEFAULT_CONTENT_DIR);
        engine::Resources::Rescan();
        // The game's texts instead of the base's few.
        engine::LocalizationSettings::Reset();
        engine::LocalizationSettings::Initialize(ZOO_DEFAULT_CONTENT_DIR);
        SelectLocale("en");
        engine::AnalyticsService::Open("");
        engine::PlayerPrefs::UseMemoryStore();
    }
    void TearDown() override {
        PageTest::TearDown();
        engine::PlayerPrefs::UseMemoryStore();
    }
};

}  // namespace pagetest
