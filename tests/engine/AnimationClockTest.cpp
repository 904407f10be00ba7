// Animations whose playing clips never end leave the frames and are advanced by one clock for all;
// whoever looks at them, whenever in the frame, must find the times an Update every frame gives,
// to the last bit.
#include <gmock/gmock.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/Animation.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;  // times add up with rounding, as in play

class AnimationClockTest : public enginetest::EngineTest {
  protected:
    static Animation* Walker(const char* name, WrapMode wrap, float speed) {
        auto* anim = GameObject::Create(name)->AddComponent<Animation>();
        anim->AddClip(std::make_shared<AnimationClip>("walk", 0.8f, wrap), "walk");
        anim->AddClip(std::make_shared<AnimationClip>("wave", 0.5f, WrapMode::Once), "wave");
        anim->Play("walk");
        anim->GetState("walk")->set_speed(speed);
        return anim;
    }
    // What an Update on every frame adds up to: the frame's time times the speed, frame by frame.
    static float Advanced(float time, int frames, float speed, WrapMode wrap, float length = 0.8f) {
        const float dt = static_cast<float>(kFrame);
        for (int i = 0; i < frames; ++i) {
            time += dt * speed;
            if (wrap == WrapMode::ClampForever) time = time > length ? length : time < 0.0f ? 0.0f : time;
        }
        return time;
    }
};

TEST_F(AnimationClockTest, AnEndlessClipLeftAloneHasTheTimeOfOneAdvancedEveryFrame) {
    struct Case {
        const char* label;
        WrapMode wrap;
        float speed;
        int frames;
    };
    const std::vector<Case> cases = {
        {"loop, a minute", WrapMode::Loop, 1.0f, 3600},
        {"ping-pong at half speed", WrapMode::PingPong, 0.5f, 700},
        {"clamp-forever holds its end", WrapMode::ClampForever, 1.0f, 200},
        {"clamp-forever backwards holds its start", WrapMode::ClampForever, -1.0f, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Animation* left = Walker("left alone", c.wrap, c.speed);
        Animation* watched = Walker("watched", c.wrap, c.speed);
        const float from = c.speed < 0.0f ? 0.4f : 0.0f;
        left->GetState("walk")->set_time(from);
        watched->GetState("walk")->set_time(from);
        for (int frame = 1; frame <= c.frames; ++frame) {
            Frames(1, kFrame);
            // Looking every frame keeps this one advancing in its own Update.
            ASSERT_EQ(watched->GetState("walk")->time(), Advanced(from, frame, c.speed, c.wrap))
                << "frame " << frame;
        }
        EXPECT_EQ(left->GetState("walk")->time(), watched->GetState("walk")->time());
        EXPECT_EQ(left->GetState("walk")->normalizedTime(), watched->GetState("walk")->normalizedTime());
        EXPECT_TRUE(left->IsPlaying("walk"));
    }
}

TEST_F(AnimationClockTest, ChangesWhileLeftAloneTakeEffectOnTheFrameTheyWouldHave) {
    // Each change is made to both after some frames; only `watched` is looked at every frame.
    struct Case {
        const char* label;
        std::function<void(Animation*)> change;
        std::function<void(Animation*)> undo;  // some frames later; may be empty
        float expected;                        // the walk's time after 60 + 60 frames
    };
    const float dt = static_cast<float>(kFrame);
    const std::vector<Case> cases = {
        {"switched off for a while stands still", [](Animation* a) { a->set_enabled(false); },
         [](Animation* a) { a->set_enabled(true); },
         Advanced(Advanced(0.0f, 60, 1, WrapMode::Loop), 30, 1, WrapMode::Loop)},
        {"its object deactivated stands still", [](Animation* a) { a->gameObject()->SetActive(false); },
         [](Animation* a) { a->gameObject()->SetActive(true); },
         Advanced(Advanced(0.0f, 60, 1, WrapMode::Loop), 30, 1, WrapMode::Loop)},
        {"a new speed counts from then on", [](Animation* a) { a->GetState("walk")->set_speed(2.0f); },
         nullptr, Advanced(Advanced(0.0f, 60, 1, WrapMode::Loop), 60, 2, WrapMode::Loop)},
        {"rewound starts counting again", [](Animation* a) { a->Rewind("walk"); }, nullptr,
         Advanced(0.0f, 60, 1, WrapMode::Loop)},
        {"played again by name goes on where it is", [](Animation* a) { a->Play("walk"); }, nullptr,
         Advanced(0.0f, 120, 1, WrapMode::Loop)},
        {"a one-shot played instead stops the walk", [](Animation* a) { a->Play("wave"); }, nullptr, 0.0f},
        {"half the game speed", [](Animation*) { Time::set_timeScale(0.5f); }, nullptr,
         [dt] {
             float t = Advanced(0.0f, 60, 1, WrapMode::Loop);
             for (int i = 0; i < 60; ++i)
                 t += dt * 0.5f * 1.0f;
             return t;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Engine::Reset();
        Time::set_timeScale(1.0f);
        Animation* left = Walker("left alone", WrapMode::Loop, 1.0f);
        Animation* watched = Walker("watched", WrapMode::Loop, 1.0f);
        for (int frame = 1; frame <= 120; ++frame) {
            if (frame == 61) {
                c.change(left);
                c.change(watched);
            }
            if (frame == 91 && c.undo) {
                c.undo(left);
                c.undo(watched);
            }
            Frames(1, kFrame);
            (void)watched->GetState("walk")->time();
        }
        EXPECT_EQ(watched->GetState("walk")->time(), c.expected);
        EXPECT_EQ(left->GetState("walk")->time(), c.expected);
        EXPECT_EQ(left->IsPlaying("walk"), watched->IsPlaying("walk"));
    }
    Time::set_timeScale(1.0f);
}

TEST_F(AnimationClockTest, ReadersInTheUpdatePassSeeTheTimeOfTheirPlaceInIt) {
    // `before` updates ahead of the animation, `after` behind it (on other frames): one sees last
    // frame's time, the other this frame's, as when the animation updated in its own place.
    std::vector<float> seenBefore;
    std::vector<float> seenAfter;
    auto* before = GameObject::Create("before")->AddComponent<enginetest::Recorder>();
    Animation* walker = Walker("walker", WrapMode::Loop, 1.0f);
    auto* after = GameObject::Create("after")->AddComponent<enginetest::Recorder>();
    constexpr int kFrames = 240;
    Frames(1, kFrame);  // Start of the readers; the walk's first frame
    before->onUpdate = [&](enginetest::Recorder&) {
        if (Time::frameCount() % 60 == 0) seenBefore.push_back(walker->GetState("walk")->time());
    };
    after->onUpdate = [&](enginetest::Recorder&) {
        if (Time::frameCount() % 60 == 30) seenAfter.push_back(walker->GetState("walk")->time());
    };
    Frames(kFrames - 1, kFrame);
    ASSERT_EQ(seenBefore.size(), 4u);
    ASSERT_EQ(seenAfter.size(), 4u);
    for (size_t i = 0; i < seenBefore.size(); ++i) {
        const int frame = 60 * static_cast<int>(i + 1);
        EXPECT_EQ(seenBefore[i], Advanced(0.0f, frame - 1, 1, WrapMode::Loop)) << "frame " << frame;
        EXPECT_EQ(seenAfter[i], Advanced(0.0f, frame - 30, 1, WrapMode::Loop)) << "frame " << frame - 30;
    }
}

TEST_F(AnimationClockTest, AClipPlayedDuringTheUpdatePassStartsCountingWhereItsUpdateWould) {
    // Played by a component ahead of the animation, it counts this frame; played from behind, it
    // counts from the next.
    for (const bool fromAhead : {true, false}) {
        SCOPED_TRACE(fromAhead ? "from ahead" : "from behind");
        Engine::Reset();
        auto* ahead = GameObject::Create("ahead")->AddComponent<enginetest::Recorder>();
        Animation* walker = Walker("walker", WrapMode::Loop, 1.0f);
        auto* behind = GameObject::Create("behind")->AddComponent<enginetest::Recorder>();
        Frames(30, kFrame);  // left alone for a while
        walker->Stop();
        Frames(30, kFrame);
        auto play = [&](enginetest::Recorder& r) {
            r.onUpdate = nullptr;
            walker->Play("walk");
        };
        (fromAhead ? ahead : behind)->onUpdate = play;
        Frames(60, kFrame);
        EXPECT_EQ(walker->GetState("walk")->time(), Advanced(0.0f, fromAhead ? 60 : 59, 1, WrapMode::Loop));
    }
}

TEST_F(AnimationClockTest, ADestroyedOrRemovedAnimationLeavesTheClock) {
    Animation* gone = Walker("gone", WrapMode::Loop, 1.0f);
    Animation* removed = Walker("removed clip", WrapMode::Loop, 1.0f);
    Animation* kept = Walker("kept", WrapMode::Loop, 1.0f);
    Frames(10, kFrame);
    Object::Destroy(gone->gameObject());
    removed->RemoveClip("walk");
    Frames(10, kFrame);
    EXPECT_FALSE(removed->IsPlaying("walk"));
    EXPECT_EQ(removed->GetState("walk"), nullptr);
    EXPECT_EQ(kept->GetState("walk")->time(), Advanced(0.0f, 20, 1, WrapMode::Loop));
}

}  // namespace
