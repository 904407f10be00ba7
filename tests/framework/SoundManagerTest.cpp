/*
 * Swaps the audio output for a backend that records voices, then checks what a sound manager would
 * make audible. A test creates a manager on a scene object, plays or mutes something, and reads
 * the clip, volume and loop flag of the voices still playing. The base manager is checked on its
 * own first, then the game's manager, which takes its mute state from switches in the player
 * record. Those switches have to be set before the manager is created, because it reads them as it
 * wakes. The recorder, the player record and an in-memory preference store are shared through the
 * fixture.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FrameworkContentSupport.h"
#include "app/GameComponents.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/SoundManager.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameSoundManager.h"
#include "game/core/save/PlayerData.h"

namespace {

// Keeps every voice it was asked to play, so the tests can hear what would sound and how loud.
class RecordingAudio : public engine::AudioBackend {
  public:
    struct VoiceInfo {
        std::string clip;
        float volume;
        bool loop;
        bool playing;
    };

    // Handles count up from 1 and are not reused, so the map's key order is also the order in
    // which voices started. The tests index into Playing() on that basis.
    Voice Play(const engine::AudioClip& clip, float volume, bool loop) override {
        voices[next] = {clip.name(), volume, loop, true};
        return next++;
    }
    void Stop(Voice v) override { voices[v].playing = false; }
    void SetVolume(Voice v, float volume) override { voices[v].volume = volume; }
    void SetLoop(Voice v, bool loop) override { voices[v].loop = loop; }
    // Looks up with find, because operator[] would insert an entry and cannot be called on a const
    // map. An unknown handle counts as not playing.
    bool IsPlaying(Voice v) const override {
        auto it = voices.find(v);
        return it != voices.end() && it->second.playing;
    }

    // Returns copies, so a result taken before a mute keeps the old volume; the tests call this
    // again after each change. Stopped voices are skipped, which moves later ones to a lower
    // index.
    std::vector<VoiceInfo> Playing() const {
        std::vector<VoiceInfo> out;
        for (auto& [id, info] : voices)
            if (info.playing) out.push_back(info);
        return out;
    }
    // Stopped voices stay in here, so an empty map means that nothing was ever played, not just
    // that nothing plays now.
    std::map<Voice, VoiceInfo> voices;

  private:
    Voice next = 1;
};

class SoundManagerTest : public fwtest::ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        auto backend = std::make_unique<RecordingAudio>();
        // The raw pointer is taken before the move, since the unique_ptr is empty afterwards.
        // Ownership goes to the audio backend slot; the fixture only observes.
        audio = backend.get();
        engine::AudioBackend::Install(std::move(backend));
        engine::PlayerPrefs::UseMemoryStore();
    }
    void TearDown() override {
        ContentTest::TearDown();
        engine::AudioBackend::Install(nullptr);
    }

    // Gives a reference into the live record, so a write here changes what the manager reads
    // without saving anything.
    static PlayerZoo& Zoo() { return PlayerData::Load()->playerZoo; }

    // The game's sound manager waking with the given saved switches.
    GameSoundManager* PlaceGame(bool isMusic, bool isSound) {
        // Both switches are written before AddComponent, as the manager sets its mutes while
        // waking and the tests check them without stepping a frame.
        Zoo().isMusic = isMusic;
        Zoo().isSound = isSound;
        return engine::GameObject::Create("Sound")->AddComponent<GameSoundManager>();
    }
    // The cap of 10 frames turns a load that never finishes into a failed assertion in the caller
    // instead of an endless loop.
    void FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 10 && !done(); ++i)
            Frames(1);
    }

    RecordingAudio* audio = nullptr;
};

TEST_F(SoundManagerTest, BaseManagerPlaysLoopingMusicAndMixedEffects) {
    auto* sm = engine::GameObject::Create("Sound")->AddComponent<SoundManager>();
    EXPECT_EQ(SoundManager::GetInstance(), sm);
    ASSERT_TRUE(sm->BGMusicSource && sm->normalSource);
    EXPECT_EQ(sm->gameObject()->GetComponents<engine::AudioSource>().size(), 2u);
    EXPECT_TRUE(sm->BGMusicSource->loop());
    EXPECT_FALSE(sm->normalSource->loop());

    sm->PlayBGMusic("sounds/bgm");
    sm->PlaySound("sounds/click");
    sm->PlaySound("sounds/click");
    // A clip that cannot be found adds no voice. With the missing music below, the expected count
    // stays at 3: one music voice and two overlapping clicks.
    sm->PlaySound("sounds/none");
    sm->PlayBGMusic("sounds/none");  // plays nothing new
    auto playing = audio->Playing();
    ASSERT_EQ(playing.size(), 3u);
    EXPECT_EQ(playing[0].clip, "bgm");
    EXPECT_TRUE(playing[0].loop);
    for (int i : {1, 2}) {
        EXPECT_EQ(playing[i].clip, "click");
        EXPECT_FALSE(playing[i].loop);
        EXPECT_FLOAT_EQ(playing[i].volume, 1.0f);
    }
    EXPECT_TRUE(sm->IsMusic());
    EXPECT_TRUE(sm->IsSound());

    // Muting sets the volume to 0 but does not stop the voice, so the indexes hold: 0 is the
    // music, 1 and 2 are the clicks.
    sm->MuteMusic(true);
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.0f);
    EXPECT_FLOAT_EQ(audio->Playing()[1].volume, 1.0f) << "effects keep their own switch";
    sm->MuteSound(true);
    EXPECT_FLOAT_EQ(audio->Playing()[2].volume, 0.0f);
    EXPECT_TRUE(sm->IsMusic()) << "the base keeps no switches";
}

TEST_F(SoundManagerTest, GameManagerWakesMutedBySavedSwitches) {
    struct Case {
        bool isMusic;
        bool isSound;
    };
    for (Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.isMusic << " sound " << c.isSound);
        GameSoundManager* sm = PlaceGame(c.isMusic, c.isSound);
        EXPECT_EQ(SoundManager::GetInstance(), sm) << "reached as the sound manager";
        EXPECT_EQ(sm->BGMusicSource->mute(), !c.isMusic);
        EXPECT_EQ(sm->normalSource->mute(), !c.isSound);
        // Asking through the base pointer shows that the game's manager overrides the queries; the
        // base version would answer true in all four cases.
        SoundManager* base = sm;
        EXPECT_EQ(base->IsMusic(), c.isMusic);
        EXPECT_EQ(base->IsSound(), c.isSound);
        engine::Object::Destroy(sm->gameObject());
        // Destruction completes during a frame, so one is stepped before the next case places its
        // own manager and expects to find it as the instance.
        Frames(1);
    }
}

TEST_F(SoundManagerTest, SoundSwitchOffLoadsAndPlaysNothingUntilSwitchedOn) {
    SoundManager* sm = PlaceGame(true, false);
    // Read after the manager has woken, so the comparison at the end covers only what the mute
    // calls do to the store.
    const std::string stored = engine::PlayerPrefs::GetString(PlayerData::PrefsKey);
    sm->PlaySound("sounds/click");
    sm->PlaySoundAsync("sounds/click");
    // Gives an asynchronous load several frames to finish, so that a late start would be caught
    // too.
    Frames(4);
    EXPECT_TRUE(audio->voices.empty());
    EXPECT_FALSE(ResourceManager::GetInstance()->IsCached("sounds/click")) << "nothing was even loaded";

    sm->MuteSound(false);
    EXPECT_TRUE(Zoo().isSound);
    EXPECT_TRUE(sm->IsSound());
    sm->PlaySound("sounds/click");
    sm->PlaySoundAsync("sounds/click");  // cached now: plays at once
    auto playing = audio->Playing();
    ASSERT_EQ(playing.size(), 2u);
    for (auto& v : playing) {
        EXPECT_EQ(v.clip, "click");
        EXPECT_FLOAT_EQ(v.volume, 1.0f);
    }

    // The switch in the record and the volume of running voices change at once, while the stored
    // text stays as it was.
    sm->MuteSound(true);
    EXPECT_FALSE(Zoo().isSound);
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.0f);
    ASSERT_FALSE(stored.empty()) << "a new game is saved once when it is made";
    EXPECT_TRUE(engine::PlayerPrefs::GetString(PlayerData::PrefsKey) == stored)
        << "saved with the next save only";
}

// Music is treated unlike effects: an effect asked for while its switch is off is dropped, but
// music starts at volume 0. Switching music on can then raise the running voice without a new play
// call.
TEST_F(SoundManagerTest, MusicSwitchedOffStillStartsOnTheMutedSource) {
    SoundManager* sm = PlaceGame(false, true);
    const std::string stored = engine::PlayerPrefs::GetString(PlayerData::PrefsKey);
    sm->PlayBGMusicAsync("sounds/bgm");
    EXPECT_TRUE(audio->voices.empty()) << "the clip loads on a later frame";
    FramesUntil([&] { return !audio->voices.empty(); });
    auto playing = audio->Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, "bgm");
    EXPECT_TRUE(playing[0].loop);
    EXPECT_FLOAT_EQ(playing[0].volume, 0.0f);

    sm->MuteMusic(false);
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 1.0f) << "heard at once";
    EXPECT_TRUE(Zoo().isMusic);
    EXPECT_TRUE(sm->IsMusic());
    sm->MuteMusic(true);
    EXPECT_FALSE(Zoo().isMusic);
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.0f);
    EXPECT_TRUE(engine::PlayerPrefs::GetString(PlayerData::PrefsKey) == stored);

    // The synchronous load plays the same way.
    sm->PlayBGMusic("sounds/click");
    // Still one voice: new music takes the place of the old, whereas repeated effects pile up. The
    // replacement starts at volume 0 because the mute belongs to the source, not to the clip.
    ASSERT_EQ(audio->Playing().size(), 1u);
    EXPECT_EQ(audio->Playing()[0].clip, "click");
    EXPECT_FLOAT_EQ(audio->Playing()[0].volume, 0.0f);
}

TEST_F(SoundManagerTest, ContentPlacesTheGameManagerByName) {
    // Registration comes before the load, so that the component name in the prefab can be turned
    // into a type.
    RegisterGameComponents();
    EXPECT_TRUE(engine::ComponentRegistry::IsRegistered("GameSoundManager"));
    // Set before loading, because the manager wakes inside LoadSceneObject and its music source
    // must already be muted when that returns.
    Zoo().isMusic = false;
    engine::GameObject* host = ResourceManager::GetInstance()->LoadSceneObject("prefabs/Fixture/SoundHost");
    auto* sm = dynamic_cast<GameSoundManager*>(SoundManager::GetInstance());
    ASSERT_NE(sm, nullptr);
    EXPECT_EQ(sm->gameObject(), host);
    ASSERT_TRUE(sm->BGMusicSource);
    EXPECT_EQ(sm->BGMusicSource->gameObject(), host);
    EXPECT_TRUE(sm->BGMusicSource->mute());
    EXPECT_EQ(host->GetComponents<engine::AudioSource>().size(), 2u);
}

}  // namespace
