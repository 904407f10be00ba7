/*
 * Steps particle systems by fixed frames and checks when they play, stop, pause and run out of
 * particles. Make builds a system in a known state, then the tests drive it with Play, Stop, Pause
 * and Clear or by switching its object on and off. Playing and being alive are checked apart,
 * because a stopped system stays alive while its particles last. Calls on a parent reach its
 * active children unless told otherwise.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "engine/scene/ParticleSystem.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so the summed times carry no rounding error; 8 frames
// make one second.
constexpr double kDt = 0.125;

class ParticleSystemTest : public enginetest::EngineTest {
  protected:
    ParticleSystem* Make(const char* name, Transform* parent, float duration, bool loop,
                         bool playOnAwake = false) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->set_duration(duration);
        ps->set_loop(loop);
        ps->set_playOnAwake(playOnAwake);
        // Particles live 0.5 s, which is 4 frames of kDt.
        ps->set_startLifetime(0.5f);
        if (!playOnAwake) {  // it started when added, as the default is to play on awake
            // Stop alone would leave particles already out, so Clear follows; the caller then gets
            // a system that is neither playing nor alive.
            ps->Stop();
            ps->Clear();
        }
        return ps;
    }
};

TEST_F(ParticleSystemTest, DurationEndsANonLoopingSystem) {
    struct Case {
        const char* label;
        bool loop;
        int frames;
        bool playing;
        bool alive;
        float time;
    };
    // With a duration of 1 s, 7 frames reach 0.875 and 8 reach the end, where time returns to 0.
    // At 12 frames (1.5 s) the last 0.5 s particles are gone. The loop runs 2.5 s, two full rounds
    // and 0.5 s of the third.
    const std::vector<Case> cases = {
        {"before the end", false, 7, true, true, 0.875f},
        {"at the end it stops", false, 8, false, true, 0.0f},
        {"its last particles fade out", false, 12, false, false, 0.0f},
        {"a loop goes round", true, 20, true, true, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the previous case's objects, so no pointer to a system may be kept across cases.
        Engine::Reset();
        ParticleSystem* ps = Make("Fx", nullptr, 1.0f, c.loop);
        EXPECT_TRUE(ps->isStopped());
        ps->Play();
        Frames(c.frames, kDt);
        EXPECT_EQ(ps->isPlaying(), c.playing);
        EXPECT_EQ(ps->isStopped(), !c.playing);
        EXPECT_EQ(ps->IsAlive(), c.alive);
        EXPECT_FLOAT_EQ(ps->time(), c.time);
    }
}

TEST_F(ParticleSystemTest, PlayStopPauseAndClearReachChildren) {
    ParticleSystem* root = Make("Effect", nullptr, 2.0f, true);
    ParticleSystem* child = Make("Sparks", root->transform(), 2.0f, true);
    ParticleSystem* grandchild = Make("Smoke", child->transform(), 2.0f, true);
    ParticleSystem* hidden = Make("Hidden", root->transform(), 2.0f, true);
    // Switched off before Play, so that the call on the root has an inactive child to pass over.
    hidden->gameObject()->SetActive(false);

    root->Play();
    EXPECT_TRUE(child->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    EXPECT_FALSE(hidden->isPlaying()) << "inactive children are left alone";

    Frames(2, kDt);
    root->Pause();
    EXPECT_TRUE(grandchild->isPaused());
    Frames(2, kDt);
    // Two frames gave 0.25 s; the two paused frames add nothing, and the next one after resuming
    // makes 0.375.
    EXPECT_FLOAT_EQ(grandchild->time(), 0.25f);
    root->Play();  // resumes where it paused
    Frames(1, kDt);
    EXPECT_FLOAT_EQ(grandchild->time(), 0.375f);

    root->Stop(false);
    EXPECT_TRUE(root->isStopped());
    EXPECT_TRUE(child->isPlaying()) << "withChildren = false leaves the children playing";
    // The root is already stopped, yet the call must still go down to the children that
    // Stop(false) left playing.
    root->Stop();
    EXPECT_TRUE(child->isStopped());
    EXPECT_TRUE(root->IsAlive()) << "stopped systems still have particles out";
    root->Clear();
    EXPECT_FALSE(root->IsAlive());
    EXPECT_FALSE(grandchild->IsAlive(false));

    // Only the child's branch.
    child->Play();
    // Play goes down the tree, never up, so the root stays stopped while its child's branch runs.
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(grandchild->isPlaying());
    EXPECT_TRUE(root->IsAlive()) << "alive through its children";
    EXPECT_FALSE(root->IsAlive(false));
}

TEST_F(ParticleSystemTest, PlayOnAwakeFromContentAndOnActivation) {
    // A brace list made up of pairs that start with a string becomes a JSON object, other lists an
    // array; the extra braces therefore make `components` and `children` arrays of one object.
    nlohmann::json node = {
        {"name", "Fx_Camera"},
        {"components",
         {{{"type", "ParticleSystem"}, {"duration", 1.5}, {"loop", false}, {"startLifetime", 0.25}}}},
        {"children",
         {{{"name", "Quiet"}, {"components", {{{"type", "ParticleSystem"}, {"playOnAwake", false}}}}}}}};
    GameObject* fx = Engine::Get().Place(Engine::Get().BuildDetached(node, "test"), nullptr);
    auto* ps = fx->GetComponent<ParticleSystem>();
    auto* quiet = fx->transform()->GetChild(0)->gameObject()->GetComponent<ParticleSystem>();
    // No frame has run yet, so placing the object in the scene is enough to start it.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->loop());
    EXPECT_FLOAT_EQ(ps->duration(), 1.5f);
    EXPECT_FALSE(quiet->isPlaying());
    // 12 x 0.125 s = 1.5 s, exactly the duration, so the non-looping system has just stopped.
    Frames(12, kDt);
    EXPECT_TRUE(ps->isStopped());

    // Hidden and shown again, it starts over; a copy starts by itself too.
    fx->SetActive(false);
    EXPECT_FALSE(ps->IsAlive(false));
    fx->SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FLOAT_EQ(ps->time(), 0.0f);
    GameObject* copy = Engine::Get().Instantiate(fx, nullptr, true);
    EXPECT_TRUE(copy->GetComponent<ParticleSystem>()->isPlaying());
    EXPECT_FLOAT_EQ(copy->GetComponent<ParticleSystem>()->duration(), 1.5f);
}

}  // namespace
