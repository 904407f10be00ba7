// Animations, animators and emitters that have come to rest sit out the frames; whatever starts
// them again must find them playing exactly as a fresh one would, frame for frame.
#include <gmock/gmock.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextLabel.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;  // the game's frame: times add up with rounding, as in play

class AnimationRestTest : public enginetest::EngineTest {
  protected:
    GameObject* Place(const nlohmann::json& node) {
        return Engine::Get().Place(Engine::Get().BuildDetached(node, "test"), nullptr);
    }
    static Animation* Walker(const char* name) {
        auto* anim = GameObject::Create(name)->AddComponent<Animation>();
        anim->AddClip(std::make_shared<AnimationClip>("wave", 0.5f, WrapMode::Once), "wave");
        anim->AddClip(std::make_shared<AnimationClip>("walk", 0.8f, WrapMode::Loop), "walk");
        return anim;
    }
    // A floating number: rises and fades once, then holds.
    GameObject* Number(const char* name) {
        const nlohmann::json rise = {{"property", "localPosition"},
                                     {"keys", {{0, {0, 0, 0}}, {0.3, {0, 2.5, 0}}, {1.0, {0, 5, 0}}}}};
        const nlohmann::json fade = {{"property", "labelAlpha"}, {"keys", {{0, 1}, {0.45, 1}, {1.0, 0}}}};
        const nlohmann::json number = {
            {"name", "UINumber"}, {"length", 1.0}, {"loop", false}, {"curves", {rise, fade}}};
        const nlohmann::json spin = {{"name", "Spin"}, {"length", 0.4}, {"loop", true}};
        const nlohmann::json animator = {
            {"type", "Animator"}, {"enabled", false}, {"states", {number, spin}}};
        const nlohmann::json label = {{"type", "TextLabel"}, {"text", "+1"}};
        return Place({{"name", name}, {"components", {label, animator}}});
    }
};

TEST_F(AnimationRestTest, AClipPlayedAgainAfterItEndedAdvancesLikeAFreshOne) {
    Animation* used = Walker("used");
    used->Play("wave");
    Frames(90, kFrame);  // the clip ended long ago
    ASSERT_FALSE(used->isPlaying());
    Animation* fresh = Walker("fresh");
    struct Step {
        const char* label;
        void (*start)(Animation*);
    };
    const std::vector<Step> starts = {
        {"played by name", [](Animation* a) { a->Play("walk"); }},
        {"its state switched on", [](Animation* a) { a->GetState("walk")->set_enabled(true); }},
    };
    for (const Step& s : starts) {
        SCOPED_TRACE(s.label);
        used->Stop();
        fresh->Stop();
        Frames(5, kFrame);
        s.start(used);
        s.start(fresh);
        for (int frame = 1; frame <= 70; ++frame) {
            Frames(1, kFrame);
            ASSERT_EQ(used->GetState("walk")->time(), fresh->GetState("walk")->time()) << "frame " << frame;
        }
        EXPECT_GT(used->GetState("walk")->time(), 1.0f);
    }
    // A clip played once ends and rewinds on the same frame as a fresh one's.
    used->Play("wave");
    fresh->Play("wave");
    for (int frame = 1; frame <= 40; ++frame) {
        Frames(1, kFrame);
        ASSERT_EQ(used->IsPlaying("wave"), fresh->IsPlaying("wave")) << "frame " << frame;
        ASSERT_EQ(used->GetState("wave")->time(), fresh->GetState("wave")->time()) << "frame " << frame;
    }
    EXPECT_FALSE(used->IsPlaying("wave"));
}

TEST_F(AnimationRestTest, ACopyOfAnAnimationAtRestPlaysItsDefaultClip) {
    GameObject* go = Place({{"name", "Visitor"},
                            {"components",
                             {{{"type", "Animation"},
                               {"clips", {{{"name", "hop"}, {"length", 0.25}, {"wrap", "Once"}}}},
                               {"clip", "hop"}}}}});
    auto* anim = go->GetComponent<Animation>();
    Frames(30, kFrame);
    ASSERT_FALSE(anim->isPlaying());
    GameObject* copy = Engine::Get().Instantiate(go, nullptr, false);
    auto* copied = copy->GetComponent<Animation>();
    EXPECT_TRUE(copied->IsPlaying("hop"));
    Frames(3, kFrame);
    const float copyTime = copied->GetState("hop")->time();
    EXPECT_GT(copyTime, 0.0f);
    // Switched off and on, the original plays again too.
    go->SetActive(false);
    go->SetActive(true);
    Frames(3, kFrame);
    EXPECT_EQ(anim->GetState("hop")->time(), copyTime);
}

TEST_F(AnimationRestTest, AnAnimatorHoldingItsEndPlaysAgainLikeAFreshOne) {
    GameObject* used = Number("used");
    GameObject* fresh = Number("fresh");
    auto* a = used->GetComponent<Animator>();
    auto* b = fresh->GetComponent<Animator>();
    a->set_enabled(true);
    a->Play("UINumber", 0, 0.0f);
    Frames(120, kFrame);  // held at its end for a second
    EXPECT_FLOAT_EQ(used->transform()->localPosition().y, 5.0f);
    EXPECT_FLOAT_EQ(used->GetComponent<TextLabel>()->color.a, 0.0f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    b->set_enabled(true);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        a->Play("UINumber", 0, 0.0f);
        b->Play("UINumber", 0, 0.0f);
        // Over the clip and past its end, frame for frame.
        for (int frame = 1; frame <= 75; ++frame) {
            Frames(1, kFrame);
            ASSERT_EQ(used->transform()->localPosition().y, fresh->transform()->localPosition().y)
                << "frame " << frame;
            ASSERT_EQ(used->GetComponent<TextLabel>()->color.a, fresh->GetComponent<TextLabel>()->color.a)
                << "frame " << frame;
            ASSERT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime,
                      b->GetCurrentAnimatorStateInfo(0).normalizedTime)
                << "frame " << frame;
        }
        Frames(60, kFrame);
    }
    // Run backwards from its end, it moves again.
    a->set_speed(-1.0f);
    Frames(30, kFrame);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-4f);
    EXPECT_NEAR(used->transform()->localPosition().y, 2.5f + 2.5f * (0.2f / 0.7f), 1e-3f);
    a->set_speed(1.0f);
    // A looping state without curves keeps counting.
    a->Play("Spin", 0, 0.0f);
    Frames(60, kFrame);
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.5f, 1e-4f);
    // Switched off and on, it starts its default state over and plays it.
    a->set_enabled(false);
    a->set_enabled(true);
    EXPECT_FLOAT_EQ(used->transform()->localPosition().y, 0.0f);
    Frames(9, kFrame);
    EXPECT_NEAR(used->transform()->localPosition().y, 1.25f, 1e-4f);
}

TEST_F(AnimationRestTest, ASpentOrPausedEmitterStartsAgainWhenPlayed) {
    auto make = [](const char* name) {
        auto* ps = GameObject::Create(name)->AddComponent<ParticleSystem>();
        ps->set_duration(0.5f);
        ps->set_loop(false);
        ps->set_startLifetime(0.25f);
        return ps;
    };
    ParticleSystem* used = make("used");
    Frames(120, kFrame);  // played on waking, ended, and its particles are gone
    ASSERT_FALSE(used->IsAlive());
    ParticleSystem* fresh = make("fresh");
    fresh->Stop();
    fresh->Clear();
    used->Play();
    fresh->Play();
    for (int frame = 1; frame <= 60; ++frame) {
        Frames(1, kFrame);
        ASSERT_EQ(used->time(), fresh->time()) << "frame " << frame;
        ASSERT_EQ(used->isPlaying(), fresh->isPlaying()) << "frame " << frame;
        ASSERT_EQ(used->IsAlive(), fresh->IsAlive()) << "frame " << frame;
    }
    EXPECT_FALSE(used->IsAlive());

    // Paused, it holds; played, it goes on from where it was.
    used->Play();
    Frames(12, kFrame);
    const float at = used->time();
    used->Pause();
    Frames(30, kFrame);
    EXPECT_EQ(used->time(), at);
    used->Play();
    Frames(6, kFrame);
    EXPECT_NEAR(used->time(), at + 0.1f, 1e-4f);
    // Paused, then stopped: its particles fade over their lifetime.
    used->Pause();
    Frames(10, kFrame);
    used->Stop();
    EXPECT_TRUE(used->IsAlive());
    Frames(12, kFrame);
    EXPECT_TRUE(used->IsAlive());
    Frames(6, kFrame);
    EXPECT_FALSE(used->IsAlive());
}

}  // namespace
