// Toasts on the prompt layer: the shipped template, the text, the rise and the 2.7 s life.
#include <gmock/gmock.h>

#include "PageTestSupport.h"
#include "engine/core/Time.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GlobalDataManager.h"
#include "ui/PromptText.h"

using namespace pagetest;

namespace {

// Runs toasts against the shipped template and steps time by hand with frames of 0.01 s. Each test
// creates toasts through PromptText, finds them as children of the UI root's prompt layer, and
// checks their text, colour, position and lifetime as frames pass. The content path has to be set
// before the rescan, so that the template is found under it.
class PromptTextTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        // The game's own toast template.
        engine::Application::set_contentPath(ZOO_DEFAULT_CONTENT_DIR);
        engine::Resources::Rescan();
    }
    static std::vector<engine::Transform*> Toasts() {
        std::vector<engine::Transform*> out;
        engine::Transform* layer = UIRoot::Instance()->promptRoot.get();
        for (int i = 0; i < layer->childCount(); ++i)
            out.push_back(layer->GetChild(i));
        return out;
    }
};

TEST_F(PromptTextTest, AToastFadesInRisesWaitsRisesAgainAndIsGoneAfterAboutTwoPointSevenSeconds) {
    PromptText::CreatePromptTextPure("#not a key");
    std::vector<engine::Transform*> toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1u);
    engine::Transform* toast = toasts[0];
    auto* rt = dynamic_cast<engine::RectTransform*>(toast);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), engine::Vector2(0, 0));
    EXPECT_EQ(toast->localScale(), engine::Vector3(1, 1, 1));
    auto* text = toast->gameObject()->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(text->text(), "#not a key") << "shown as it is";
    EXPECT_EQ(text->color().a, 0.0f);
    EXPECT_EQ(PromptText::Instance()->textColor.a, 1.0f) << "the template's colour is kept";

    engine::Ref<engine::GameObject> alive(toast->gameObject());
    const double dt = 0.01;
    float highest = 0.0f;
    double gone = -1.0;
    for (int i = 1; i <= 320 && gone < 0; ++i) {
        Frames(1, dt);
        // The reference turns false once the toast is destroyed. This has to be tested before
        // anything below, because rt and text are plain pointers into the same object. The loop's
        // 320 frames make 3.2 s, well past the expected end.
        if (!alive) {
            gone = i * dt;
            break;
        }
        highest = std::max(highest, rt->anchoredPosition().y);
        if (i == 20) {
            EXPECT_EQ(text->color().a, 1.0f) << "faded in after 0.1 s";
        }
    }
    EXPECT_GE(gone, 2.7);
    EXPECT_LE(gone, 2.8);
    EXPECT_NEAR(highest, 250.0f, 0.01f) << "150 then 100 up";
}

TEST_F(PromptTextTest, ToastsRunIndependentlyAndTheKeyedOneIsLocalised) {
    engine::PlayerPrefs::UseMemoryStore();
    GlobalDataManager::DestroyInstance();
    PromptText::CreatePromptTextPure("first");
    Frames(100, 0.01);
    PromptText::CreatePromptText("Toast");
    std::vector<engine::Transform*> toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    EXPECT_EQ(toasts[1]->gameObject()->GetComponentInChildren<engine::Text>()->text(), "Well done");
    // The first toast is now 1.0 + 1.9 = 2.9 s old, past the 2.8 s limit of the test above, while
    // the second is at 1.9 s. A further 100 frames bring the second to 2.9 s too.
    Frames(190, 0.01);
    EXPECT_EQ(Toasts().size(), 1u) << "the first is gone, the second goes on";
    Frames(100, 0.01);
    EXPECT_TRUE(Toasts().empty());
    GlobalDataManager::DestroyInstance();
}

}  // namespace
