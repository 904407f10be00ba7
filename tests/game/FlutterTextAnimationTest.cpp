// The floating income text over a seat or gate: the shipped template, written to and played as the
// game does, rises and fades out within its clip, frame by frame through the engine's animator.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/globalConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/Transform.h"
#include "game/modules/LittleSceneUI.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class FlutterTextAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        engine::GameObject* t =
            engine::Resources::LoadTemplate(Config::globalConfig::getInstace().SceneFlutterTextObject);
        ASSERT_NE(t, nullptr);
        flutter_ = engine::Engine::Get().Instantiate(t, nullptr, false);
        ASSERT_NE(flutter_, nullptr);
        // Where a seat's widget stands; the text moves relative to it.
        flutter_->transform()->set_position({40.0f, 0.0f, -12.0f});
        engine::Transform* text = flutter_->transform()->Find("SceneFlutterText01");
        ASSERT_NE(text, nullptr);
        text_ = text;
        label_ = text->gameObject()->GetComponent<engine::TextLabel>();
        animator_ = text->gameObject()->GetComponent<engine::Animator>();
        ASSERT_NE(label_, nullptr);
        ASSERT_NE(animator_, nullptr);
        Frames(3);  // the world settles before the first payment
    }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(kFrame);
    }

    struct Sample {
        float height;  // above the widget
        float alpha;
        float normalizedTime;
    };
    Sample Now() const {
        return {text_->position().y - flutter_->transform()->position().y, label_->color.a,
                animator_->GetCurrentAnimatorStateInfo(0).normalizedTime};
    }
    // Plays the text as a payment does and records every frame until the clip has ended.
    std::vector<Sample> PlayThrough(const std::string& amount) {
        LittleSceneUI::ShowFlutterText(flutter_, amount);
        std::vector<Sample> out{Now()};
        for (int i = 0; i < 90 && out.back().normalizedTime < 1.0f; ++i) {
            Frames(1);
            out.push_back(Now());
        }
        return out;
    }

    engine::GameObject* flutter_ = nullptr;
    engine::Transform* text_ = nullptr;
    engine::TextLabel* label_ = nullptr;
    engine::Animator* animator_ = nullptr;
};

TEST_F(FlutterTextAnimationTest, RisesAndFadesOutWithinItsClip) {
    EXPECT_TRUE(label_->text.empty()) << "nothing shows before the first payment";
    EXPECT_FALSE(animator_->enabled());

    const std::vector<Sample> run = PlayThrough("66");
    EXPECT_EQ(label_->text, "+66");
    ASSERT_EQ(run.back().normalizedTime, 1.0f) << "the clip ends within 90 frames";
    // About a second at 60 frames a second.
    EXPECT_GE(run.size(), 55u);
    EXPECT_LE(run.size(), 65u);

    EXPECT_FLOAT_EQ(run.front().height, 0.0f) << "starts on its seat";
    EXPECT_FLOAT_EQ(run.front().alpha, 1.0f) << "starts fully visible";
    EXPECT_GE(run.back().height, 3.0f) << "has risen by the end";
    EXPECT_FLOAT_EQ(run.back().alpha, 0.0f) << "has faded out by the end";

    bool partlyFaded = false;
    for (size_t i = 1; i < run.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        EXPECT_GE(run[i].height, run[i - 1].height) << "only ever rises";
        EXPECT_LE(run[i].alpha, run[i - 1].alpha) << "only ever fades";
        if (run[i].alpha > 0.05f && run[i].alpha < 0.95f) partlyFaded = true;
        // Readable while it rises: still opaque over the first third of the clip.
        if (run[i].normalizedTime <= 0.33f) {
            EXPECT_FLOAT_EQ(run[i].alpha, 1.0f);
        }
    }
    EXPECT_TRUE(partlyFaded) << "fades over several frames instead of vanishing at once";
    // Its moving child; the widget itself stays where the game put it.
    EXPECT_FLOAT_EQ(flutter_->transform()->position().x, 40.0f);
    EXPECT_FLOAT_EQ(text_->position().x, 40.0f);
    EXPECT_FLOAT_EQ(text_->position().z, -12.0f);
}

TEST_F(FlutterTextAnimationTest, StaysHiddenAfterItsClipAndStartsOverOnTheNextPayment) {
    PlayThrough("1");
    const Sample ended = Now();
    Frames(120);
    EXPECT_FLOAT_EQ(Now().alpha, 0.0f) << "does not linger on the map";
    EXPECT_FLOAT_EQ(Now().height, ended.height);

    // The next payment, mid-way through a clip as well as after one.
    for (int framesBefore : {0, 20}) {
        SCOPED_TRACE(framesBefore);
        Frames(framesBefore);
        LittleSceneUI::ShowFlutterText(flutter_, "2");
        EXPECT_EQ(label_->text, "+2");
        EXPECT_FLOAT_EQ(Now().alpha, 1.0f);
        EXPECT_FLOAT_EQ(Now().height, 0.0f);
        Frames(20);
        EXPECT_GT(Now().height, 0.5f);
    }
}

TEST_F(FlutterTextAnimationTest, ATextAtRestIsSwitchedOffAndPlaysAgainOnTheNextPayment) {
    LittleSceneUI* widgets = LittleSceneUI::Get();
    LittleSceneUI::ShowFlutterText(flutter_, "5");
    Frames(30);
    widgets->SettleFlutterTexts();
    EXPECT_TRUE(animator_->enabled()) << "still playing";

    Frames(40);
    ASSERT_EQ(Now().normalizedTime, 1.0f);
    const Sample ended = Now();
    widgets->SettleFlutterTexts();
    EXPECT_FALSE(animator_->enabled());
    EXPECT_FLOAT_EQ(Now().alpha, 0.0f);
    EXPECT_FLOAT_EQ(Now().height, ended.height);
    // No longer run: its last frame is not applied again over a change.
    text_->set_localPosition({0.0f, 1.0f, 0.0f});
    Frames(5);
    EXPECT_FLOAT_EQ(Now().height, 1.0f);

    LittleSceneUI::ShowFlutterText(flutter_, "6");
    EXPECT_TRUE(animator_->enabled());
    EXPECT_FLOAT_EQ(Now().alpha, 1.0f);
    EXPECT_FLOAT_EQ(Now().height, 0.0f);
    Frames(20);
    EXPECT_GT(Now().height, 0.5f);
    EXPECT_LT(Now().normalizedTime, 1.0f);
}

}  // namespace
