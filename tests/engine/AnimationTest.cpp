/*
 * Checks how frame time becomes playback time, first for clips played by an Animation and then for
 * states played by an Animator. Most tests build an object, in code or from JSON content, start
 * something on it, run a fixed number of frames of 0.125 s and compare the resulting time with a
 * value worked out by hand. An Animation reports time in seconds, which goes on growing past the
 * length when it loops, while an Animator reports it as a fraction of the state's length. Tables
 * of cases reset the engine before each case, so objects must be built again after every reset.
 * The last tests follow the curves of a state into the transform and the label of its object.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/TextLabel.h"

using namespace engine;

namespace {

constexpr double kDt = 0.125;  // exact in binary, so times add up without drift

class AnimationTest : public enginetest::EngineTest {
  protected:
    // Takes the same two steps for every object described in JSON: build it detached, then place
    // it without a parent. Tests that use it therefore also cover how the components read their
    // content fields.
    GameObject* Place(const nlohmann::json& node) {
        return Engine::Get().Place(Engine::Get().BuildDetached(node, "test"), nullptr);
    }
};

TEST_F(AnimationTest, ClipTimeFollowsItsWrapMode) {
    struct Case {
        const char* label;
        WrapMode clipWrap;
        WrapMode componentWrap;
        float speed;
        int frames;
        bool playing;
        float time;
    };
    // The expected time is frames × 0.125 × speed, then treated by the wrap mode. Looping for 12
    // frames gives 1.5 and is not folded back into the clip's length of 1. A clip played once
    // reaches exactly 1.0 after 8 frames, which already counts as its end, so it stops and reads
    // 0. Clamp-forever also reaches its end but stays there at 1.0 and still counts as playing.
    const std::vector<Case> cases = {
        {"once, half way", WrapMode::Once, WrapMode::Default, 1, 4, true, 0.5f},
        {"once, at the end stops and rewinds", WrapMode::Once, WrapMode::Default, 1, 8, false, 0.0f},
        {"loop keeps counting past the length", WrapMode::Loop, WrapMode::Default, 1, 12, true, 1.5f},
        {"ping-pong goes on like a loop", WrapMode::PingPong, WrapMode::Default, 1, 20, true, 2.5f},
        {"clamp-forever holds the end and plays on", WrapMode::ClampForever, WrapMode::Default, 1, 12, true,
         1.0f},
        {"default clip takes the component's loop", WrapMode::Default, WrapMode::Loop, 1, 12, true, 1.5f},
        {"default everywhere plays once", WrapMode::Default, WrapMode::Default, 1, 9, false, 0.0f},
        {"the clip's own mode wins", WrapMode::Once, WrapMode::Loop, 1, 9, false, 0.0f},
        {"double speed ends in half the time", WrapMode::Once, WrapMode::Default, 2, 4, false, 0.0f},
        {"half speed", WrapMode::Loop, WrapMode::Default, 0.5f, 4, true, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Each case starts from an empty engine, so no animation from the case before is still
        // running.
        Engine::Reset();
        auto* anim = GameObject::Create("Visitor")->AddComponent<Animation>();
        // The component's mode matters only for a clip whose own mode is Default. If both are
        // Default, the clip plays once.
        anim->set_wrapMode(c.componentWrap);
        anim->AddClip(std::make_shared<AnimationClip>("walk", 1.0f, c.clipWrap), "walk");
        ASSERT_TRUE(anim->Play("walk"));
        (*anim)["walk"]->set_speed(c.speed);
        Frames(c.frames, kDt);
        EXPECT_EQ(anim->IsPlaying("walk"), c.playing);
        EXPECT_EQ(anim->isPlaying(), c.playing);
        EXPECT_FLOAT_EQ((*anim)["walk"]->time(), c.time);
        EXPECT_FLOAT_EQ((*anim)["walk"]->normalizedTime(), c.time);  // length 1
    }
}

TEST_F(AnimationTest, PlayStopAndRewindByName) {
    auto* anim = GameObject::Create("Visitor")->AddComponent<Animation>();
    anim->AddClip(std::make_shared<AnimationClip>("walk", 2.0f, WrapMode::Loop), "walk");
    anim->AddClip(std::make_shared<AnimationClip>("idle", 4.0f, WrapMode::Loop), "idle");
    EXPECT_EQ(anim->GetClipCount(), 2);
    EXPECT_FLOAT_EQ(anim->GetClip("idle")->length(), 4.0f);
    EXPECT_EQ(anim->GetClip("sit"), nullptr);
    EXPECT_EQ((*anim)["sit"], nullptr);
    EXPECT_FALSE(anim->isPlaying());

    anim->Play("walk");
    Frames(4, kDt);
    // Playing a clip that already plays does not rewind it.
    anim->Play("walk");
    // Four frames made 0.5 and this one adds 0.125. Had the second Play rewound the clip, the time
    // would be 0.125 instead of 0.625.
    Frames(1, kDt);
    EXPECT_FLOAT_EQ((*anim)["walk"]->time(), 0.625f);

    // Another clip takes over; the one it replaces is stopped at its start.
    anim->Play("idle");
    EXPECT_FALSE(anim->IsPlaying("walk"));
    EXPECT_FLOAT_EQ((*anim)["walk"]->time(), 0.0f);
    Frames(2, kDt);
    EXPECT_FLOAT_EQ((*anim)["idle"]->time(), 0.25f);

    // Rewind only sets the time back and leaves the clip playing, whereas Stop, further down, does
    // both: it ends playback and returns the time from 0.25 to 0.
    anim->Rewind("idle");
    EXPECT_TRUE(anim->IsPlaying("idle"));
    EXPECT_FLOAT_EQ((*anim)["idle"]->time(), 0.0f);

    Frames(2, kDt);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ((*anim)["idle"]->time(), 0.0f);

    // An unknown name makes Play fail with a warning. The count of one also shows that the lookups
    // of the same name above returned null without logging anything.
    EXPECT_FALSE(anim->Play("sit"));
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
    EXPECT_FALSE(anim->Play()) << "no default clip";
}

TEST_F(AnimationTest, ContentClipsAndPlayAutomatically) {
    nlohmann::json node = {
        {"name", "Car"},
        {"components",
         {{{"type", "Animation"},
           {"clips",
            {{{"name", "run"}, {"length", 1.0}, {"wrap", "Loop"}}, {{"name", "build"}, {"length", 0.5}}}},
           {"clip", "run"},
           {"playAutomatically", true}}}}};
    GameObject* car = Place(node);
    auto* anim = car->GetComponent<Animation>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->clip(), nullptr);
    EXPECT_EQ(anim->clip()->name(), "run");
    EXPECT_TRUE(anim->IsPlaying("run")) << "plays its default clip once enabled";
    // The content gives this clip no wrap mode, and its state reports Once rather than Default.
    EXPECT_EQ((*anim)["build"]->wrapMode(), WrapMode::Once);

    // Switching auto-play off and stopping, as the car does when it parks.
    anim->set_playAutomatically(false);
    anim->Stop();
    // Activating an object again starts its default clip when auto-play is on. The flag has to be
    // off before this point, or the stopped car would begin to run once more.
    car->SetActive(false);
    car->SetActive(true);
    EXPECT_FALSE(anim->isPlaying());

    // A copy shares the clips and starts afresh.
    anim->set_playAutomatically(true);
    anim->Play("build");
    // Leaves the original halfway through its 0.5 s clip, so that a copy taking over the playing
    // clip or its time would be noticed.
    Frames(2, kDt);
    GameObject* copy = Engine::Get().Instantiate(car, nullptr, true);
    auto* copied = copy->GetComponent<Animation>();
    // Compares pointers: both animations refer to the same clip object, while the playback state
    // belongs to each of them separately.
    EXPECT_EQ(copied->GetClip("run"), anim->GetClip("run"));
    EXPECT_TRUE(copied->IsPlaying("run"));
    EXPECT_FLOAT_EQ((*copied)["run"]->time(), 0.0f);
    EXPECT_FLOAT_EQ((*anim)["build"]->time(), 0.25f);

    // Without auto-play nothing starts; an unknown default clip is reported.
    GameObject* still = Place({{"name", "Sign"},
                               {"components",
                                {{{"type", "Animation"},
                                  {"clips", {{{"name", "build"}, {"length", 1}}}},
                                  {"clip", "missing"},
                                  {"playAutomatically", false}}}}});
    EXPECT_FALSE(still->GetComponent<Animation>()->isPlaying());
    // A default clip that isn't in the list leaves clip() null and logs one warning; the object
    // itself is still built.
    EXPECT_EQ(still->GetComponent<Animation>()->clip(), nullptr);
    EXPECT_EQ(CountLogs(LogType::Warning), 1);
}

// Tries both ways of halting in turn, the object inactive and then the component disabled, with
// four frames each. Neither stretch adds any time, and neither ends playback: the last four frames
// reach 0.5 without another call to Play.
TEST_F(AnimationTest, InactiveOrDisabledAnimationDoesNotAdvance) {
    GameObject* go = GameObject::Create("Animal");
    auto* anim = go->AddComponent<Animation>();
    anim->AddClip(std::make_shared<AnimationClip>("walk", 1.0f, WrapMode::Loop), "walk");
    anim->Play("walk");
    go->SetActive(false);
    Frames(4, kDt);
    EXPECT_FLOAT_EQ((*anim)["walk"]->time(), 0.0f);
    go->SetActive(true);
    anim->set_enabled(false);
    Frames(4, kDt);
    EXPECT_FLOAT_EQ((*anim)["walk"]->time(), 0.0f);
    anim->set_enabled(true);
    Frames(4, kDt);
    EXPECT_FLOAT_EQ((*anim)["walk"]->time(), 0.5f);
}

class AnimatorTest : public AnimationTest {
  protected:
    // Offers one state for each behaviour under test: a loop of 2 s that is also the default, a
    // one-shot of 0.5 s, and a one-shot of 1 s that runs at double speed. Call it again after an
    // engine reset, since the animator belongs to an object of the scene.
    Animator* Balloon() {
        GameObject* go = Place({{"name", "Balloon"},
                                {"components",
                                 {{{"type", "Animator"},
                                   {"states",
                                    {{{"name", "Idle"}, {"length", 2.0}, {"loop", true}},
                                     {{"name", "Come"}, {"length", 0.5}},
                                     {{"name", "Leave"}, {"length", 1.0}, {"speed", 2.0}}}},
                                   {"defaultState", "Idle"}}}}});
        return go->GetComponent<Animator>();
    }
};

TEST_F(AnimatorTest, NormalizedTimeGrowsWhenLoopingAndStopsAtOneOtherwise) {
    struct Case {
        const char* label;
        const char* state;
        int frames;
        double dt;
        float normalized;
    };
    // The expected value is frames × dt × state speed ÷ length. For Idle, 40 frames are 5 s, and
    // over a length of 2 s that makes 2.5, whole passes included. For Leave, 0.25 s at speed 2
    // over 1 s makes 0.5. Two frames of a third of a second would carry Come to about 1.33, but a
    // state that doesn't loop is held at exactly 1.
    const std::vector<Case> cases = {
        {"looping, first pass", "Idle", 8, kDt, 0.5f},
        {"looping, third pass", "Idle", 40, kDt, 2.5f},
        {"one-shot, half way", "Come", 2, kDt, 0.5f},
        {"one-shot holds its end", "Come", 20, kDt, 1.0f},
        {"one-shot with long frames lands on 1", "Come", 2, 1.0 / 3.0, 1.0f},
        {"state speed doubles the pace", "Leave", 2, kDt, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Animator* a = Balloon();
        a->Play(c.state, 0, 0.0f);
        Frames(c.frames, c.dt);
        AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName(c.state));
        EXPECT_NEAR(info.normalizedTime, c.normalized, 1e-5f);
    }
}

TEST_F(AnimatorTest, PlayChoosesWhereTheStateStarts) {
    Animator* a = Balloon();
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "starts in the default state";
    // Half a second of the 2 s state is 0.25. The time has to be above zero here, or the next Play
    // could not show whether it restarts the state.
    Frames(4, kDt);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);

    a->Play("Idle");  // the playing state goes on
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    a->Play("Idle", 0, 0.0f);  // unless told where to start
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // The last argument is a fraction of the state's length, not seconds. A layer of -1 is
    // accepted here just as 0 is above.
    a->Play("Leave", -1, 0.5f);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    a->Play("Come");  // another state starts from its beginning
    AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Come"));
    EXPECT_FALSE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);

    // An unknown state is refused with a warning, and the current one stays.
    a->Play("Fly");
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Come"));
    EXPECT_EQ(CountLogs(LogType::Warning), 1);

    // Speed scales time; re-enabling goes back to the default state.
    a->set_speed(0.5f);
    // Two frames are 0.25 s, halved by the speed to 0.125 s, which is a quarter of the state's 0.5
    // s.
    Frames(2, kDt);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
    a->set_enabled(false);
    a->set_enabled(true);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTest, ParametersAreStored) {
    Animator* a = Balloon();
    a->SetTrigger("open");
    a->SetBool("flying", true);
    a->SetInteger("stage", 3);
    a->SetFloat("wind", 1.5f);
    // A trigger is read back through GetBool, so it reads true from the time it is set until
    // ResetTrigger clears it.
    EXPECT_TRUE(a->GetBool("open"));
    EXPECT_TRUE(a->GetBool("flying"));
    EXPECT_EQ(a->GetInteger("stage"), 3);
    EXPECT_FLOAT_EQ(a->GetFloat("wind"), 1.5f);
    a->ResetTrigger("open");
    EXPECT_FALSE(a->GetBool("open"));
    // Names that were never set read as false or 0 instead of failing.
    EXPECT_FALSE(a->GetBool("unknown"));
    EXPECT_EQ(a->GetInteger("unknown"), 0);

    // A copy carries over the states and also the parameter values set at run time, not just what
    // the content described.
    GameObject* copy = Engine::Get().Instantiate(a->gameObject(), nullptr, true);
    Animator* c = copy->GetComponent<Animator>();
    EXPECT_EQ(c->GetInteger("stage"), 3);
    EXPECT_TRUE(c->HasState("Leave"));
    EXPECT_TRUE(c->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(AnimatorTest, WithoutADefaultStateTheFirstOneStarts) {
    GameObject* go = Place({{"name", "Number"},
                            {"components",
                             {{{"type", "Animator"},
                               {"enabled", false},
                               {"states", {{{"name", "UINumber"}, {"length", 1.0}}}}}}}});
    Animator* a = go->GetComponent<Animator>();
    EXPECT_FALSE(a->enabled());
    Frames(2, kDt);
    // Enabling comes before Play because it puts the animator at the start of its default state.
    // In the other order, a state chosen by Play would be lost whenever it isn't the default one.
    a->set_enabled(true);
    a->Play("UINumber", 0, 0.0f);
    Frames(4, kDt);
    EXPECT_FLOAT_EQ(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
    EXPECT_TRUE(a->GetCurrentAnimatorStateInfo(0).IsName("UINumber"));
}

TEST_F(AnimatorTest, CurvesMoveTheObjectWhileTheirStatePlays) {
    // Keys at 0, 0.5 and 1 s; frames of 0.125 s.
    const nlohmann::json rise = {{"property", "localPosition"},
                                 {"keys", {{0, {0, 0, 0}}, {0.5, {0, 2, 0}}, {1.0, {0, 3, 1}}}}};
    // The first key lies at 0.5 s on purpose, so the first half of the clip has no key before it
    // and must hold the value 1.
    const nlohmann::json grow = {{"property", "localScale"}, {"keys", {{0.5, {1, 1, 1}}, {1.0, {2, 2, 2}}}}};
    // Falls by 1.5 per second, which gives 0.625 at 0.25 s and 0.25 at 0.5 s. The last key is
    // below zero, so the end of the clip shows that alpha is clamped to 0.
    const nlohmann::json fade = {{"property", "labelAlpha"}, {"keys", {{0, 1}, {1.0, -0.5}}}};
    struct Case {
        const char* label;
        bool loop;
        int frames;
        Vector3 position;
        float scale;
        float alpha;
    };
    // Three frames are 0.375 s, three quarters of the way to the key at 0.5 s, hence a height of
    // 1.5. In the looping case 10 frames are 1.25 s, which is 0.25 s into the second pass, so it
    // expects the same values as the two-frame case.
    const std::vector<Case> cases = {
        {"at the start the first keys apply", false, 0, {0, 0, 0}, 1.0f, 1.0f},
        {"between keys it interpolates", false, 2, {0, 1, 0}, 1.0f, 0.625f},
        {"on a key it takes the key", false, 4, {0, 2, 0}, 1.0f, 0.25f},
        {"before a curve's first key it holds that key", false, 3, {0, 1.5f, 0}, 1.0f, 0.4375f},
        {"at the end of a clip the last keys apply, alpha clamped", false, 8, {0, 3, 1}, 2.0f, 0.0f},
        {"a clip that does not loop holds its end", false, 20, {0, 3, 1}, 2.0f, 0.0f},
        {"a looping state starts over", true, 10, {0, 1, 0}, 1.0f, 0.625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        // The starting position matches none of the keys. The check before playback can therefore
        // tell that no curve has been applied, and the later ones that key values replace the
        // position instead of being added to it.
        GameObject* go = Place({{"name", "Number"},
                                {"transform", {{"position", {5, 6, 7}}}},
                                {"components",
                                 {{{"type", "TextLabel"}, {"text", "+1"}},
                                  {{"type", "Animator"},
                                   {"enabled", false},
                                   {"states",
                                    {{{"name", "UINumber"},
                                      {"length", 1.0},
                                      {"loop", c.loop},
                                      {"curves", {rise, grow, fade}}}}}}}}});
        auto* a = go->GetComponent<Animator>();
        auto* label = go->GetComponent<TextLabel>();
        EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5.0f) << "nothing moves before it plays";
        a->set_enabled(true);
        a->Play("UINumber", 0, 0.0f);
        // With a count of 0 no frame runs at all, so in the first case the keys must already have
        // been applied by enabling and Play.
        Frames(c.frames, kDt);
        const Vector3 p = go->transform()->localPosition();
        EXPECT_FLOAT_EQ(p.x, c.position.x);
        EXPECT_FLOAT_EQ(p.y, c.position.y);
        EXPECT_FLOAT_EQ(p.z, c.position.z);
        EXPECT_FLOAT_EQ(go->transform()->localScale().y, c.scale);
        EXPECT_FLOAT_EQ(label->color.a, c.alpha);
    }
}

// Bad content costs as little as possible. The unknown property and the position curve, whose two
// keys have a plain number for a value and a string for a time, are dropped whole. The scale curve
// loses only its second key, which has two components instead of three.
TEST_F(AnimatorTest, CurvesThatCannotBeReadAreReportedAndLeftOut) {
    GameObject* go =
        Place({{"name", "Number"},
               {"components",
                {{{"type", "Animator"},
                  {"states",
                   {{{"name", "Up"},
                     {"length", 1.0},
                     {"curves",
                      {{{"property", "rotation"}, {"keys", {{0, {0, 0, 0}}}}},
                       {{"property", "localPosition"}, {"keys", {{0, 1}, {"x", {0, 0, 0}}}}},
                       {{"property", "localScale"}, {"keys", {{0, {3, 3, 3}}, {1, {3, 3}}}}}}}}}}}}}});
    // The unusable key of the scale curve isn't among the warnings: a curve that still has a good
    // key is kept without a report.
    int warnings = 0;
    for (const auto& l : logs)
        if (l.type == LogType::Warning) ++warnings;
    EXPECT_EQ(warnings, 2) << "an unknown property, and a curve without a usable key";
    // Half a second into the clip, the single remaining key at time 0 still sets the scale, since
    // a curve holds its last key.
    Frames(4, kDt);
    // The one good key of the scale curve is kept; the position was never touched.
    EXPECT_FLOAT_EQ(go->transform()->localScale().x, 3.0f);
    EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 0.0f);
}

}  // namespace
