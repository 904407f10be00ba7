/*
 * Checks SimpleParticle, which gathers the particle systems under an owner object and plays,
 * pauses or stops them as a group. Init fills the list once, UnInit empties it and allows a new
 * collection, and Release empties it while the wrapper still counts as initialised. The tests look
 * up the same systems by path and compare their state with what the wrapper reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkContentSupport.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/ResourceManager.h"
#include "framework/SimpleParticle.h"

namespace {

class SimpleParticleTest : public fwtest::ContentTest {
  protected:
    // Systems on "Sparkle", its child "Glow", Glow's child "Dust", and the switched-off "Spare".
    void SetUp() override {
        ContentTest::SetUp();
        owner = ResourceManager::GetInstance()->LoadSceneObject("prefabs/Fixture/Sparkle");
    }
    // An empty path means the owner itself; otherwise the path is relative to the owner, with
    // slashes between levels.
    engine::ParticleSystem* System(const std::string& path) const {
        engine::Transform* t = path.empty() ? owner->transform() : owner->transform()->Find(path);
        return t->gameObject()->GetComponent<engine::ParticleSystem>();
    }
    // The order is parent before child. The collection test compares by index, so SimpleParticle
    // has to gather the systems in this order too.
    std::vector<engine::ParticleSystem*> Active() const {
        return {System(""), System("Glow"), System("Glow/Dust")};
    }

    engine::GameObject* owner = nullptr;
};

TEST_F(SimpleParticleTest, CollectsTheOwnerAndItsActiveDescendants) {
    SimpleParticle sp;
    sp.Init(owner);
    EXPECT_TRUE(sp.isInit());
    // Stops the test on a wrong size, because the loop below indexes the first three entries.
    ASSERT_EQ(sp.particles.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(sp.particles[i].get(), Active()[i]);
    sp.Play();
    EXPECT_TRUE(sp.IsPlaying());
    for (engine::ParticleSystem* ps : Active())
        EXPECT_TRUE(ps->isPlaying());
    // "Spare" was switched off when Init ran, so it was not collected and Play does not reach it.
    EXPECT_FALSE(System("Spare")->isPlaying());
    sp.Pause();
    for (engine::ParticleSystem* ps : Active())
        EXPECT_TRUE(ps->isPaused());
    sp.Stop();
    EXPECT_FALSE(sp.IsPlaying());
    for (engine::ParticleSystem* ps : Active())
        EXPECT_TRUE(ps->isStopped());
}

TEST_F(SimpleParticleTest, InitCollectsOnceUntilUnInit) {
    SimpleParticle sp;
    sp.Init(owner);
    sp.Init(owner);
    // A second Init without UnInit changes nothing; collecting again would have given 6 entries.
    EXPECT_EQ(sp.particles.size(), 3u);
    sp.UnInit();
    EXPECT_FALSE(sp.isInit());
    EXPECT_TRUE(sp.particles.empty());
    // Switched on between UnInit and Init, so the new collection finds 3 + 1 = 4 systems.
    owner->transform()->Find("Spare")->gameObject()->SetActive(true);
    sp.Init(owner);
    EXPECT_EQ(sp.particles.size(), 4u) << "collected afresh";
}

TEST_F(SimpleParticleTest, ReleaseStopsAndForgetsButStaysInitialised) {
    SimpleParticle sp;
    sp.Init(owner);
    sp.Play();
    sp.Release();
    // This is where Release differs from UnInit, after which isInit is false.
    EXPECT_TRUE(sp.isInit());
    EXPECT_TRUE(sp.particles.empty());
    for (engine::ParticleSystem* ps : Active())
        EXPECT_FALSE(ps->isPlaying());
    sp.Play();  // nothing left to play
    EXPECT_FALSE(System("")->isPlaying());
}

}  // namespace
