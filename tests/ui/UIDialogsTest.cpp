// The quit dialog and the animal tips dialog on the game's own templates, clicked through the event
// system like a player; the coin fly effect stepped frame by frame.
#include <gmock/gmock.h>

#include <any>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "PageTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITestDriver.h"
#include "framework/TimerMgr.h"
#include "ui/UIAnimalTipsPage.h"
#include "ui/UIMoneyEffect.h"
#include "ui/UIQuitGamePage.h"
#include "ui/UIRoot.h"

using namespace pagetest;
using engine::Vector2;
using engine::Vector3;

namespace {

// Frames of 1/128 s: exact in binary, so game times add up without drift.
constexpr double kFrame = 1.0 / 128.0;

class UIDialogsTest : public GamePageTest {
  protected:
    static void Click(UIPage* page, const std::string& path) { ClickAndStep(page, path, 3, kFrame); }
};

TEST_F(UIDialogsTest, QuitDialogAsksInTheGameLanguageAndYesQuits) {
    auto* page = Show<UIQuitGamePage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isActive());
    Frames(1, kFrame);
    EXPECT_EQ(TextOf(page, UIQuitGamePage::kTitleText), "Quit Game");
    EXPECT_EQ(TextOf(page, UIQuitGamePage::kYesText), "Yes");
    EXPECT_EQ(TextOf(page, UIQuitGamePage::kNoText), "No");
    EXPECT_FALSE(engine::Application::quitRequested());

    Click(page, UIQuitGamePage::kYesButton);
    EXPECT_TRUE(engine::Application::quitRequested());
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

TEST_F(UIDialogsTest, QuitDialogNoAndCloseCloseItWithoutQuitting) {
    for (const char* button : {UIQuitGamePage::kNoButton, UIQuitGamePage::kCloseButton}) {
        SCOPED_TRACE(button);
        // Twice: the second showing reuses the view and its buttons still answer once each.
        for (int showing = 0; showing < 2; ++showing) {
            auto* page = Show<UIQuitGamePage>();
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(page->isActive());
            Click(page, button);
            EXPECT_FALSE(page->isActive());
            EXPECT_FALSE(engine::Application::quitRequested());
        }
    }
}

TEST_F(UIDialogsTest, AnimalTipsShowTheStarsTrainingNeeds) {
    auto* page = Show<UIAnimalTipsPage>();
    ASSERT_NE(page, nullptr);
    Frames(1, kFrame);
    EXPECT_EQ(TextOf(page, UIAnimalTipsPage::kRewardText), "25");
    EXPECT_EQ(TextOf(page, "UpButtonGroup/TitleText"), "Animal Training");
    EXPECT_EQ(TextOf(page, "UpButtonGroup/AdvertPalyButton/ButtonText"), "OK");
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

TEST_F(UIDialogsTest, AnimalTipsButtonsHideTheDialogAFifthOfASecondAfterThePress) {
    for (const char* path : {UIAnimalTipsPage::kConfirmButton, UIAnimalTipsPage::kCloseButton}) {
        SCOPED_TRACE(path);
        auto* page = Show<UIAnimalTipsPage>();
        ASSERT_NE(page, nullptr);
        engine::Button* button = path == std::string(UIAnimalTipsPage::kConfirmButton)
                                     ? page->confirmButton.get()
                                     : page->closeButton.get();
        ASSERT_NE(button, nullptr);
        std::optional<float> clickedAt;
        button->onClick().AddListener([&] { clickedAt = engine::Time::time(); });
        ASSERT_TRUE(engine::UITestDriver::Click(page->sceneObject.get(), path));
        std::optional<float> hiddenAt;
        for (int i = 0; i < 128 && !hiddenAt; ++i) {
            Frames(1, kFrame);
            if (!page->isActive()) hiddenAt = engine::Time::time();
        }
        ASSERT_TRUE(clickedAt.has_value()) << "the click reached the button";
        ASSERT_TRUE(hiddenAt.has_value()) << "the dialog was hidden";
        EXPECT_GE(*hiddenAt - *clickedAt, UIAnimalTipsPage::kHideDelay - 1e-4f);
        EXPECT_LE(*hiddenAt - *clickedAt, UIAnimalTipsPage::kHideDelay + 2 * kFrame);
    }
}

// ---- Coin fly effect ------------------------------------------------------------------------------

// A burst of `coins` coins, laid out like the game's.
nlohmann::json CoinBurst(int coins) {
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < coins; ++i)
        children.push_back(
            {{"name", "Coin_" + std::to_string(i)},
             {"rect", {{"anchoredPosition", {-90 + 60 * i, 40 * (i % 2)}}, {"sizeDelta", {60, 60}}}},
             {"components", {{{"type", "Image"}, {"color", "#d9900f"}, {"raycastTarget", false}}}}});
    return {{"name", "UIMoneyEffect"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
            {"children",
             {{{"name", "UIHuoBi"},
               {"rect", {{"sizeDelta", {320, 320}}}},
               {"components",
                {{{"type", "Animation"},
                  {"clips", {{{"name", "UIHuoBi"}, {"length", 0.4}, {"wrap", "Once"}}}},
                  {"clip", "UIHuoBi"},
                  {"playAutomatically", false}}}},
               {"children", children}}}}};
}

// What one showing of the effect did, frame by frame.
struct EffectRun {
    // 1-based arrival during which the sparkle came; 0 when none came.
    int sparkleOnArrival = 0;
    std::optional<float> sparkleAt;
    std::optional<float> closedAt;
    int arrivals = 0;
    // The sparkles that were active at the end of the run.
    std::vector<engine::GameObject*> sparklesShown;
};

class UIMoneyEffectTest : public UIDialogsTest {
  protected:
    void SetUp() override {
        UIDialogsTest::SetUp();
        timers = engine::GameObject::Create("Timers")->AddComponent<TimerMgr>();
        // The canvases are up and laid out before anything shows the effect, as in the game.
        UIRoot::Instance();
        Frames(1, kFrame);
    }
    // A world point at the given place of the screen (reference pixels from its middle).
    static Vector2 WorldAt(Vector2 canvasPoint) {
        const Vector3 p = UIRoot::Instance()->transform()->TransformPoint({canvasPoint.x, canvasPoint.y, 0});
        return {p.x, p.y};
    }
    // The page on a template of `coins` coins (the game's sparkle from the game's content).
    void MakePage(int coins) {
        page = std::make_shared<UIMoneyEffect>();
        burst = engine::Engine::Get().BuildDetached(CoinBurst(coins), "test");
        PageMgr::delegateSyncLoadUI = [this](const std::string& path) {
            return path == "prefabs/Effect/UIMoneyEffect" ? burst.get() : nullptr;
        };
    }
    static std::any Data(Vector2 target, std::any type) {
        return std::vector<std::any>{target, std::move(type)};
    }
    void ShowEffect(std::any data) { PageMgr::ShowPage(UIMoneyEffect::kPageName, page, std::move(data)); }

    // Shows the effect and steps frames until it closes (or 3 s pass).
    EffectRun Run(std::any data) {
        ShowEffect(std::move(data));
        EffectRun run;
        const std::vector<engine::GameObject*> sparkles = {
            page->m_MoneyEffectObj.get(), page->m_DiamondEffectObj.get(), page->physicEffectObj.get()};
        std::vector<bool> flying(page->m_MoneyEffectChildList.size(), false);
        std::vector<bool> wasActive;
        for (engine::GameObject* s : sparkles)
            wasActive.push_back(s->activeSelf());
        for (int frame = 0; frame < 3 * 128 && !run.closedAt; ++frame) {
            Frames(1, kFrame);
            const float now = engine::Time::time();
            for (size_t i = 0; i < flying.size(); ++i) {
                const float s = page->m_MoneyEffectChildList[i].Trans->localScale().x;
                // Flying starts once the burst is over (the spring also passes through every scale).
                if (!page->m_Animator->enabled() && s == 0.5f) flying[i] = true;
                if (flying[i] && s == 0.0f) {
                    flying[i] = false;
                    ++run.arrivals;
                }
            }
            for (size_t k = 0; k < sparkles.size(); ++k) {
                if (sparkles[k]->activeSelf() && !wasActive[k] && !run.sparkleAt) {
                    run.sparkleAt = now;
                    run.sparkleOnArrival = run.arrivals;
                }
                wasActive[k] = sparkles[k]->activeSelf();
            }
            if (!page->isActive()) run.closedAt = now;
        }
        for (engine::GameObject* s : sparkles)
            if (s->activeSelf()) run.sparklesShown.push_back(s);
        return run;
    }

    TimerMgr* timers = nullptr;
    std::shared_ptr<UIMoneyEffect> page;
    std::unique_ptr<engine::GameObject> burst;
};

// The game's own template: its ten coins fly, the sparkle comes with the ninth arrival and the
// page closes. Shown through the class form as the main screen does, so the layout test checks it.
TEST_F(UIMoneyEffectTest, TheGameTemplatesCoinsFlyAndThePageCloses) {
    PageMgr::ShowPage<UIMoneyEffect>(Data(WorldAt({-250, 560}), MoneyType::Money));
    // The registry owns it; the fixture only looks at it.
    page =
        std::shared_ptr<UIMoneyEffect>(std::shared_ptr<UIMoneyEffect>(), PageMgr::GetPage<UIMoneyEffect>());
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->m_MaxCount, 10);
    PageMgr::ClosePage<UIMoneyEffect>();
    const EffectRun run = Run(Data(WorldAt({-250, 560}), MoneyType::Money));
    EXPECT_EQ(run.sparkleOnArrival, 9);
    EXPECT_TRUE(run.closedAt.has_value());
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
}

TEST_F(UIMoneyEffectTest, FourCoinsSparkleOnTheThirdArrivalAndTheRestCarriesIntoTheNextRun) {
    MakePage(4);
    const Vector2 target = WorldAt({150, 420});
    const EffectRun first = Run(Data(target, MoneyType::Money));
    ASSERT_EQ(page->m_MaxCount, 4);
    EXPECT_EQ(first.sparkleOnArrival, 3);
    EXPECT_EQ(first.arrivals, 4);
    EXPECT_EQ(page->m_CurPlayCount, 1) << "the fourth arrival counts towards the next run";
    EXPECT_THAT(first.sparklesShown, ::testing::ElementsAre(page->m_MoneyEffectObj.get()));
    const Vector3 at = page->m_MoneyEffectObj->transform()->position();
    EXPECT_NEAR(at.x, target.x, 1e-4);
    EXPECT_NEAR(at.y, target.y, 1e-4);
    EXPECT_NEAR(at.z, 0, 1e-4);
    for (const UIMoneyEffect::MoneyEffectData& coin : page->m_MoneyEffectChildList) {
        SCOPED_TRACE(coin.Trans->gameObject()->name());
        const Vector3 p = coin.Trans->position();
        EXPECT_NEAR(p.x, target.x, 1e-4);
        EXPECT_NEAR(p.y, target.y, 1e-4);
        EXPECT_EQ(coin.Trans->localScale(), Vector3::zero());
    }

    const EffectRun second = Run(Data(target, MoneyType::Money));
    EXPECT_EQ(second.sparkleOnArrival, 2) << "one arrival earlier";
    EXPECT_EQ(second.arrivals, 4) << "the coins sprang out again and all flew";
    EXPECT_EQ(page->m_CurPlayCount, 2);
    EXPECT_EQ(CountLogs(engine::LogType::Warning), 0);
    EXPECT_EQ(CountLogs(engine::LogType::Exception), 0);
}

TEST_F(UIMoneyEffectTest, TheCoinsWaitForTheBurstThenFlyOneAfterAnother) {
    MakePage(4);
    ShowEffect(Data(WorldAt({0, 300}), MoneyType::Money));
    const float shownAt = engine::Time::time();
    std::vector<float> startedAt(4, -1);
    for (int frame = 0; frame < 128; ++frame) {
        Frames(1, kFrame);
        for (size_t i = 0; i < 4; ++i)
            if (startedAt[i] < 0 && !page->m_Animator->enabled() &&
                page->m_MoneyEffectChildList[i].Trans->localScale().x == 0.5f)
                startedAt[i] = engine::Time::time() - shownAt;
    }
    // The timer fires in the first frame 0.6 s after the show; each next coin 0.05 s (or a frame) later.
    EXPECT_NEAR(startedAt[0], 0.6, 2 * kFrame);
    for (size_t i = 1; i < 4; ++i)
        EXPECT_NEAR(startedAt[i] - startedAt[i - 1], 0.05, kFrame + 1e-4) << "coin " << i;
}

struct MoneyTypeCase {
    const char* name;
    int type;
    // Which sparkle shows: 0 money, 1 diamond, 2 physic, -1 none.
    int sparkle;
};

void PrintTo(const MoneyTypeCase& c, std::ostream* os) {
    *os << c.name;
}

class UIMoneyEffectTypes : public UIMoneyEffectTest, public ::testing::WithParamInterface<MoneyTypeCase> {};

TEST_P(UIMoneyEffectTypes, TheMoneyTypePicksTheSparkleAndThePageClosesAfterIt) {
    const MoneyTypeCase& c = GetParam();
    MakePage(4);
    const Vector2 target = WorldAt({-100, 500});
    ShowEffect(Data(target, static_cast<MoneyType>(c.type)));
    PageMgr::ClosePage(page.get());
    // A sprite of the coin's own, to see whether the effect overrides or clears it.
    engine::Sprite* own = engine::Sprite::Named("test/OwnCoin");
    for (const UIMoneyEffect::MoneyEffectData& coin : page->m_MoneyEffectChildList)
        coin.m_Icon->set_overrideSprite(own);

    const EffectRun run = Run(Data(target, static_cast<MoneyType>(c.type)));
    EXPECT_EQ(run.arrivals, 4);
    ASSERT_TRUE(run.closedAt.has_value()) << "the page closes itself";
    const std::vector<engine::GameObject*> sparkles = {
        page->m_MoneyEffectObj.get(), page->m_DiamondEffectObj.get(), page->physicEffectObj.get()};
    if (c.sparkle < 0) {
        EXPECT_THAT(run.sparklesShown, ::testing::IsEmpty());
        EXPECT_FALSE(run.sparkleAt.has_value());
    } else {
        EXPECT_THAT(run.sparklesShown, ::testing::ElementsAre(sparkles[static_cast<size_t>(c.sparkle)]));
        ASSERT_TRUE(run.sparkleAt.has_value());
        EXPECT_EQ(run.sparkleOnArrival, 3);
    }
    // The close comes 0.54 s after the sparkle, which comes with the third arrival.
    const float sparkleAt = run.sparkleAt ? *run.sparkleAt : 0.0f;
    if (run.sparkleAt) {
        EXPECT_GE(*run.closedAt - sparkleAt, UIMoneyEffect::kCloseDelay - 1e-4f);
        EXPECT_LE(*run.closedAt - sparkleAt, UIMoneyEffect::kCloseDelay + 2 * kFrame);
    }
    for (const UIMoneyEffect::MoneyEffectData& coin : page->m_MoneyEffectChildList) {
        if (c.sparkle < 0) {
            EXPECT_EQ(coin.m_Icon->overrideSprite(), coin.m_Icon->sprite()) << "the override is cleared";
        } else {
            // The game has no gold sprite: the coin keeps its look.
            EXPECT_EQ(coin.m_Icon->overrideSprite(), own);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Types, UIMoneyEffectTypes,
                         ::testing::Values(MoneyTypeCase{"Diamond", 0, 1}, MoneyTypeCase{"Money", 1, 0},
                                           MoneyTypeCase{"Physic", 2, 2}, MoneyTypeCase{"Unknown", 3, -1},
                                           MoneyTypeCase{"Negative", -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIMoneyEffectTest, ATypeGivenAsAnIntIsTaken) {
    MakePage(4);
    const EffectRun run = Run(Data({0, 0}, 9));
    ASSERT_TRUE(run.closedAt.has_value());
    EXPECT_THAT(run.sparklesShown, ::testing::IsEmpty());
    EXPECT_EQ(page->m_MoneyType, static_cast<MoneyType>(9)) << "an int is taken as the type";
}

TEST_F(UIMoneyEffectTest, WithoutCoinsTheEffectStillCloses) {
    MakePage(0);
    const EffectRun run = Run(Data({0, 0}, MoneyType::Money));
    EXPECT_EQ(page->m_MaxCount, 0);
    ASSERT_TRUE(run.closedAt.has_value());
    EXPECT_THAT(run.sparklesShown, ::testing::IsEmpty());
}

TEST_F(UIMoneyEffectTest, WithoutATimerServiceTheCoinsStillFlyAndThePageCloses) {
    engine::Object::Destroy(timers->gameObject());
    Frames(1, kFrame);
    ASSERT_EQ(TimerMgr::Instance(), nullptr);
    MakePage(4);
    const EffectRun run = Run(Data({0, 0}, MoneyType::Money));
    EXPECT_EQ(run.arrivals, 4);
    EXPECT_EQ(run.sparkleOnArrival, 3);
    ASSERT_TRUE(run.closedAt.has_value());
    EXPECT_EQ(CountLogs(engine::LogType::Warning, "no TimerMgr"), 1);
}

}  // namespace
