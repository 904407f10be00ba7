/*
 * Checks SimpleAnimation, a wrapper that finds an animation component below a game object and
 * plays its clips by name. Each test makes an object from a fixture template, hands it to Init,
 * and then compares the wrapper's state with that of the engine component underneath. The last
 * test covers wrappers with no component to drive, whose calls must do nothing and report neutral
 * values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FrameworkContentSupport.h"
#include "engine/scene/Animation.h"
#include "framework/ResourceManager.h"
#include "framework/SimpleAnimation.h"

namespace {

class SimpleAnimationTest : public fwtest::ContentTest {
  protected:
    // A walker whose animation sits on a child: clips "walk" (1 s, loops, the default) and
    // "pose" (0.75 s, once).
    engine::GameObject* Walker() {
        return ResourceManager::GetInstance()->LoadSceneObject("prefabs/Fixture/Walker");
    }
    static engine::Animation* Anim(engine::GameObject* go) {
        // Searches the children as well, because the walker's own object does not carry the
        // component.
        return go->GetComponentInChildren<engine::Animation>();
    }
};

TEST_F(SimpleAnimationTest, FindsTheAnimationBelowAndPlaysByName) {
    engine::GameObject* go = Walker();
    SimpleAnimation anim;
    anim.Init(go);
    ASSERT_EQ(anim.animation.get(), Anim(go));
    // Init attaches to the component without starting a clip.
    EXPECT_FALSE(anim.IsRunning());
    anim.Play("pose");
    EXPECT_EQ(anim.lastAnimName, "pose");
    EXPECT_TRUE(anim.IsRunning());
    EXPECT_TRUE(Anim(go)->IsPlaying("pose"));
    // "pose" lasts 0.75 s and plays once, so after 20 frames it is still under way and its time
    // must be above zero.
    Frames(20);  // 1/3 s in
    EXPECT_GT(Anim(go)->GetState("pose")->time(), 0.0f);
    anim.Stop();
    EXPECT_FALSE(anim.IsRunning());
    EXPECT_FLOAT_EQ(Anim(go)->GetState("pose")->time(), 0.0f) << "rewound to its start";
}

TEST_F(SimpleAnimationTest, ClipLengths) {
    SimpleAnimation anim;
    anim.Init(Walker());
    struct Case {
        const char* name;
        float length;
    };
    // An empty name and an unknown clip both give a length of 0 and leave errors empty, so callers
    // need not check the name first.
    for (Case c : {Case{"", 0.0f}, Case{"walk", 1.0f}, Case{"pose", 0.75f}, Case{"jump", 0.0f}}) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(anim.GetClipLength(c.name), c.length);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(SimpleAnimationTest, AutoPlayStartsTheDefaultClipAndStopsEverything) {
    engine::GameObject* go = Walker();
    SimpleAnimation anim;
    anim.Init(go);
    EXPECT_FALSE(anim.GetAutoPlay());
    // Starting a clip other than the default lets the checks below show that SetAutoPlay(true)
    // ends it and switches to "walk".
    anim.Play("pose");
    anim.SetAutoPlay(true);
    EXPECT_TRUE(anim.GetAutoPlay());
    EXPECT_TRUE(Anim(go)->playAutomatically());
    EXPECT_EQ(anim.lastAnimName, "walk");
    EXPECT_TRUE(Anim(go)->IsPlaying("walk"));
    EXPECT_FALSE(Anim(go)->IsPlaying("pose"));
    // Turning auto play off also stops the clip that is running, but lastAnimName stays "walk";
    // Release is what clears it.
    anim.SetAutoPlay(false);
    EXPECT_FALSE(anim.GetAutoPlay());
    EXPECT_FALSE(anim.IsRunning());
    EXPECT_EQ(anim.lastAnimName, "walk");
}

TEST_F(SimpleAnimationTest, ReleaseStopsAndForgets) {
    engine::GameObject* go = Walker();
    SimpleAnimation anim;
    anim.Init(go);
    anim.Play("walk");
    anim.Release();
    EXPECT_FALSE(Anim(go)->isPlaying());
    EXPECT_FALSE(anim.animation);
    EXPECT_EQ(anim.lastAnimName, "");
    // The component is started directly, behind the wrapper's back. IsRunning staying false proves
    // that Release cut the link and did not merely stop playback.
    Anim(go)->Play("walk");
    EXPECT_FALSE(anim.IsRunning()) << "no longer drives that component";
}

TEST_F(SimpleAnimationTest, ObjectsWithoutAnimationAreLeftAlone) {
    struct Case {
        const char* label;
        std::function<engine::GameObject*()> make;
    };
    // The last row's make is never called; its label selects the branch in the loop that builds
    // and destroys a walker.
    const std::vector<Case> cases = {
        {"no animation anywhere",
         [] { return ResourceManager::GetInstance()->LoadSceneObject("prefabs/Fixture/Crate"); }},
        {"no object", [] { return nullptr; }},
        {"animation destroyed after Init", [] { return nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SimpleAnimation anim;
        if (std::string(c.label) == "animation destroyed after Init") {
            engine::GameObject* go = Walker();
            anim.Init(go);
            ASSERT_TRUE(anim.animation);
            // The object goes away after Init, and one frame is stepped before the check. The
            // wrapper's reference must then read as empty without a call to Release.
            engine::Object::Destroy(go);
            Frames(1);
        } else {
            anim.Init(c.make());
        }
        EXPECT_FALSE(anim.animation);
        // The calls from here on must be harmless with no component attached, Release included.
        anim.Play("walk");
        anim.Stop();
        anim.SetAutoPlay(true);
        anim.SetAutoPlay(false);
        EXPECT_FALSE(anim.IsRunning());
        EXPECT_FALSE(anim.GetAutoPlay());
        EXPECT_FLOAT_EQ(anim.GetClipLength("walk"), 0.0f);
        anim.Release();
        EXPECT_EQ(anim.lastAnimName, "");
    }
    EXPECT_TRUE(errors.empty());
}

}  // namespace
