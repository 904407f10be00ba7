/*
 * Checks sequences, which place tweens, pauses and callbacks on one timeline and play them as a
 * unit. Tests build a sequence, advance whole frames and compare the animated values with a trace
 * of "name@frame" entries written by the callbacks. Building has to be finished before the first
 * frame plays, as later additions are refused. The cases also cover killing, destroyed targets,
 * loops and the choice between game time and real time.
 */
#include <gmock/gmock.h>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// A power of two, so eight frames make exactly one second and a callback at time t is expected in
// frame t / 0.125.
constexpr double kDt = 0.125;

// Starts fully transparent, so a fade to 1 has the whole range to cover. The getter and setter for
// the colour are what the fade works through.
class Label : public ScriptBehaviour {
  public:
    Color color() const { return color_; }
    void set_color(Color c) { color_ = c; }

  private:
    Color color_{1, 1, 1, 0};
};

class TweenSequenceTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        obj = GameObject::Create("Toast");
        tr = obj->transform();
    }
    // Adding a half before the cast rounds to the nearest frame: 0.625 s gives 5.5, cut to 5.
    // Times should be multiples of the frame length.
    void Seconds(double s) { Frames(static_cast<int>(s / kDt + 0.5), kDt); }
    // "name@frame"
    std::function<void()> Mark(const std::string& name) {
        return [this, name] { trace.push_back(name + "@" + std::to_string(Time::frameCount())); };
    }

    GameObject* obj = nullptr;
    Transform* tr = nullptr;
    std::vector<std::string> trace;
};

TEST_F(TweenSequenceTest, AppendedStepsRunInOrderEachFromWhereThePreviousEnded) {
    // A toast: fade in, rise, wait, rise more, fade out, then go.
    auto* label = obj->AddComponent<Label>();
    tr->set_localPosition({0, 10, 0});
    Sequence s = Sequence::Create();
    s.Append(Tween::Fade(label, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(Mark("shown")))
        .Append(Tween::LocalMove(tr, {0, 150, 0}, 0.5f)
                    .SetRelative()
                    .SetEase(Ease::Linear)
                    .OnComplete(Mark("up")))
        .AppendInterval(0.25f)
        .Append(Tween::LocalMove(tr, {0, 100, 0}, 0.25f)
                    .SetRelative()
                    .SetEase(Ease::Linear)
                    .OnComplete(Mark("up2")))
        .Append(Tween::Fade(label, 0.0f, 0.25f).SetEase(Ease::Linear).OnComplete(Mark("hidden")))
        .AppendCallback([this] {
            Mark("gone")();
            Object::Destroy(obj);
        });
    s.OnComplete(Mark("done"));
    // The steps last 0.25 + 0.5 + 0.25 + 0.25 + 0.25 s; the callback at the end takes no time.
    EXPECT_FLOAT_EQ(s.duration(), 1.5f);

    Seconds(0.5);
    EXPECT_NEAR(label->color().a, 1.0f, 1e-5f);
    // The rise began at 0.25 s and is halfway: 10 + 75 = 85.
    EXPECT_NEAR(tr->localPosition().y, 85.0f, 1e-3f);
    Seconds(0.625);  // 1.125 s: halfway through the second rise
    // The second rise starts from where the first ended, 160, and half of its 100 makes 210. Had
    // it read its start when the sequence was built, it would have begun at 10.
    EXPECT_NEAR(tr->localPosition().y, 210.0f, 1e-3f);
    Seconds(0.375);
    // Three entries share frame 12, and their order matters: the last tween's own completion, then
    // the callback after it, then the sequence's completion. That last one still runs although the
    // callback has just destroyed the animated object.
    EXPECT_THAT(trace, ElementsAre("shown@2", "up@6", "up2@10", "hidden@12", "gone@12", "done@12"));
    EXPECT_EQ(TweenManager::activeCount(), 0);
    EXPECT_EQ(GameObject::Find("Toast"), nullptr);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);
}

TEST_F(TweenSequenceTest, JoinInsertAndNestedDelaysPlaceTweensInTheTimeline) {
    struct Probe {
        const char* name;
        float from;  // seconds into the sequence at which its value starts moving
    };
    float a = 0, b = 0, c = 0, d = 0;
    // The setter returned keeps a reference to the variable, which must live as long as the tween
    // can still write to it.
    auto track = [](float& v) { return [&v](float x) { v = x; }; };
    Sequence s = Sequence::Create();
    // Join starts together with the tween appended before it, and Insert takes a time counted from
    // the start of the sequence. The last Append goes after everything placed so far, at 0.75 s
    // where the inserted tween ends, not at 0.5 s.
    s.Append(Tween::Float(0, 1, 0.5f, track(a)).SetEase(Ease::Linear))
        .Join(Tween::Float(0, 1, 0.25f, track(b)).SetEase(Ease::Linear))
        .Insert(0.25f, Tween::Float(0, 1, 0.5f, track(c)).SetEase(Ease::Linear))
        .Append(Tween::Float(0, 1, 0.25f, track(d)).SetEase(Ease::Linear).SetDelay(0.25f));
    // a: 0-0.5, b: 0-0.25, c: 0.25-0.75, d: after a's end at 0.75 plus its delay, 1.0-1.25.
    EXPECT_FLOAT_EQ(s.duration(), 1.25f);
    Seconds(0.125);
    EXPECT_NEAR(a, 0.25f, 1e-5f);
    EXPECT_NEAR(b, 0.5f, 1e-5f);
    EXPECT_EQ(c, 0.0f);
    Seconds(0.25);  // 0.375
    EXPECT_NEAR(b, 1.0f, 1e-5f);
    // Started at 0.25 s, so 0.125 s of its 0.5 s have passed.
    EXPECT_NEAR(c, 0.25f, 1e-5f);
    Seconds(0.5);  // 0.875
    // Its place at 0.75 s is reached, but its own delay runs until 1.0 s.
    EXPECT_EQ(d, 0.0f);
    Seconds(0.25);  // 1.125
    EXPECT_NEAR(d, 0.5f, 1e-5f);
    EXPECT_NEAR(c, 1.0f, 1e-5f);
}

TEST_F(TweenSequenceTest, KillStopsTheRestOrCompletesItInOrder) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "complete" : "no complete");
        trace.clear();
        Transform* t = GameObject::Create("Mover")->transform();
        Sequence s = Sequence::Create();
        s.Append(Tween::LocalMove(t, {1, 0, 0}, 0.5f).OnComplete(Mark("first")))
            .AppendCallback(Mark("between"))
            .Append(Tween::LocalMove(t, {2, 0, 0}, 0.5f).OnComplete(Mark("second")));
        s.OnComplete(Mark("all"));
        Seconds(0.25);
        // Called after two frames. Completing runs all that is left at once and in timeline order,
        // which is why the marks carry frame 2 and the object stands at the second tween's target.
        // Without completing, no callback runs and the object stays partway.
        s.Kill(complete);
        Seconds(1.0);
        EXPECT_FALSE(s.IsActive());
        if (complete) {
            EXPECT_THAT(trace, ElementsAre("first@2", "between@2", "second@2", "all@2"));
            EXPECT_TRUE(t->localPosition() == Vector3(2, 0, 0));
        } else {
            EXPECT_TRUE(trace.empty());
            EXPECT_LT(t->localPosition().x, 1.0f);
        }
        Frames(1);  // so the next case's marks carry later frame numbers too
        Engine::Reset();
    }
}

TEST_F(TweenSequenceTest, KillByTargetStopsOnlyThatTargetsNestedTweens) {
    Transform* other = GameObject::Create("Other")->transform();
    Sequence s = Sequence::Create();
    s.Append(Tween::LocalMove(tr, {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(Tween::LocalMove(other, {4, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .AppendCallback(Mark("end"));
    Seconds(0.5);
    // The result counts the nested tween and not the sequence around it. The timeline keeps its
    // length, so the callback still comes at 1.0 s, in frame 8.
    EXPECT_EQ(TweenManager::Kill(tr), 1);
    Seconds(0.5);
    EXPECT_NEAR(tr->localPosition().x, 2.0f, 1e-4f);
    EXPECT_NEAR(other->localPosition().x, 4.0f, 1e-4f);
    EXPECT_THAT(trace, ElementsAre("end@8"));

    // A sequence tied to a target goes as a whole.
    Sequence tied = Sequence::Create();
    tied.Append(Tween::LocalMove(other, {0, 0, 0}, 1.0f)).SetTarget(tr);
    // The count of 1 is the sequence itself, since its nested tween moves another object.
    // Completing it takes that object to its end value although no frame has played.
    EXPECT_EQ(TweenManager::Kill(tr, true), 1);
    EXPECT_FALSE(tied.IsActive());
    EXPECT_TRUE(other->localPosition() == Vector3(0, 0, 0));
}

TEST_F(TweenSequenceTest, ANestedTweenOfADestroyedObjectIsSkippedAndTheRestGoesOn) {
    Transform* doomed = GameObject::Create("Doomed")->transform();
    float v = 0;
    Sequence s = Sequence::Create();
    s.Append(Tween::Scale(doomed, 2.0f, 0.5f).OnComplete(Mark("doomed")))
        .Join(Tween::Float(0, 1, 0.5f, [&](float x) { v = x; }))
        .AppendCallback(Mark("end"));
    // Destroyed halfway, the tween skips its completion but its slot in the timeline remains, so
    // the callback comes at 0.5 s as planned.
    Seconds(0.25);
    Object::Destroy(doomed->gameObject());
    Seconds(0.5);
    EXPECT_THAT(trace, ElementsAre("end@4"));
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(CountLogs(LogType::Exception), 0);

    // A sequence tied to a destroyed target stops silently.
    Sequence tied = Sequence::Create();
    tied.AppendInterval(0.5f).AppendCallback(Mark("tied")).SetTarget(obj);
    Object::Destroy(obj);
    Seconds(1.0);
    EXPECT_FALSE(tied.IsActive());
    EXPECT_THAT(trace, ElementsAre("end@4"));
}

TEST_F(TweenSequenceTest, LoopsReplayFromTheStartValues) {
    float v = -1;
    Sequence s = Sequence::Create();
    s.Append(Tween::Float(0, 1, 0.25f, [&](float x) { v = x; }).SetEase(Ease::Linear))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("pass"));
    s.SetLoops(2).OnComplete(Mark("done"));
    // The tween ended at 0.25 s and its value holds through the pause.
    Seconds(0.375);
    EXPECT_FLOAT_EQ(v, 1.0f);
    Seconds(0.25);  // 0.125 s into the second pass
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    Seconds(0.375);
    // The callback runs in each pass of 0.5 s, the completion once after the last.
    EXPECT_THAT(trace, ElementsAre("pass@4", "pass@8", "done@8"));
}

TEST_F(TweenSequenceTest, ASequenceIsBuiltBeforeItPlays) {
    float v = 0;
    Sequence s = Sequence::Create();
    s.AppendInterval(0.25f);
    // This one frame starts the sequence and closes it to additions. Each of the two refused calls
    // logs a warning and leaves the length at 0.25 s.
    Frames(1, kDt);
    Tween late = Tween::Float(0, 1, 0.25f, [&](float x) { v = x; }).SetEase(Ease::Linear);
    s.Append(late).AppendCallback(Mark("late"));
    EXPECT_EQ(CountLogs(LogType::Warning), 2);
    EXPECT_FLOAT_EQ(s.duration(), 0.25f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(v, 1.0f);  // the refused tween ran on its own
    EXPECT_TRUE(trace.empty());

    // A tween can sit in one sequence only.
    Tween shared = Tween::Float(0, 1, 1.0f, [](float) {});
    Sequence one = Sequence::Create();
    Sequence two = Sequence::Create();
    one.Append(shared);
    // The tween already belongs to the first sequence, so this call adds nothing and the second
    // one stays empty.
    two.Append(shared);
    EXPECT_FLOAT_EQ(one.duration(), 1.0f);
    EXPECT_FLOAT_EQ(two.duration(), 0.0f);
}

TEST_F(TweenSequenceTest, UnscaledSequenceIgnoresTheTimeScale) {
    // Game time stands still, so the sequence without SetUpdate(true) stays at its start and its
    // callback does not run.
    Time::set_timeScale(0.0f);
    Sequence s = Sequence::Create();
    s.AppendInterval(0.25f).AppendCallback(Mark("real")).SetUpdate(true);
    Sequence scaled = Sequence::Create();
    scaled.AppendInterval(0.25f).AppendCallback(Mark("game"));
    Seconds(0.5);
    EXPECT_THAT(trace, ElementsAre("real@2"));
}

}  // namespace
