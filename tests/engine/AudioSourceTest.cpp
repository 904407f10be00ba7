/*
 * Checks that AudioSource plays, mixes, mutes and stops clips through whichever AudioBackend is
 * installed. The helpers build small WAV and Ogg files in memory; the fixture writes them to a
 * temporary content folder, rescans it and installs a NullAudioBackend. A test then loads clips by
 * path, drives a source and steps time with Frames, reading the outcome both from the source and
 * from the backend's voices. The backend and the content path are set through static calls rather
 * than per source, so the fixture sets them afresh for each test.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineTestSupport.h"
#include "TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"

using namespace engine;

namespace {

// An eighth of a second is exact in binary, so adding frames brings no rounding error and each
// clip length is a whole number of frames: 0.5 s is 4, 0.75 s is 6 and 2 s is 16.
constexpr double kDt = 0.125;

// Appends the low byte first, whatever the byte order of the host: 16 becomes 10 00 00 00 in hex.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string& s, uint16_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>(v >> 8));
}

// A PCM WAV file; `extraChunk` puts a LIST chunk between the format and the data.
std::string Wav(int rate, int channels, int bits, uint32_t frames, bool extraChunk = false) {
    // Bytes for one sample across all channels. 16-bit mono and 8-bit stereo both give 2, so 22050
    // frames at 44100 Hz are 44100 bytes at 88200 bytes a second, or 0.5 s.
    uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
    std::string data(frames * blockAlign, '\0');
    std::string body = "WAVE";
    body += "fmt ";
    Put32(body, 16);
    Put16(body, 1);
    Put16(body, static_cast<uint16_t>(channels));
    Put32(body, static_cast<uint32_t>(rate));
    Put32(body, static_cast<uint32_t>(rate) * blockAlign);
    Put16(body, static_cast<uint16_t>(blockAlign));
    Put16(body, static_cast<uint16_t>(bits));
    if (extraChunk) {
        body += "LIST";
        // The declared size leaves out the pad byte. A reader has to skip 6 bytes, not 5, or it
        // misses the start of the data chunk.
        Put32(body, 5);
        body += "INFOx";
        body.push_back('\0');  // odd-sized chunks are padded
    }
    body += "data";
    Put32(body, static_cast<uint32_t>(data.size()));
    body += data;
    std::string out = "RIFF";
    // The RIFF size counts all that follows it, from "WAVE" on, which is why the body is finished
    // before this header is written.
    Put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

// Wraps one packet in one page. The segment table has a single entry holding the packet size, so a
// packet must stay under 255 bytes; the ones built here have 30 and 40.
std::string OggPage(uint64_t granule, const std::string& packet) {
    std::string p = "OggS";
    p.push_back('\0');  // version
    p.push_back('\0');  // header type
    // For Vorbis this position is the number of samples up to the end of the page, low byte first.
    // 36000 at 48000 Hz means 0.75 s.
    for (int i = 0; i < 8; ++i)
        p.push_back(static_cast<char>((granule >> (8 * i)) & 0xFF));
    Put32(p, 1);  // stream serial
    Put32(p, 0);  // page sequence
    Put32(p, 0);  // checksum (not checked)
    p.push_back(1);
    p.push_back(static_cast<char>(packet.size()));
    return p + packet;
}

// A minimal Ogg Vorbis stream: the identification header, then a last page ending at `samples`.
std::string Ogg(int rate, int channels, uint64_t samples) {
    std::string id;
    id.push_back(1);
    id += "vorbis";
    Put32(id, 0);
    id.push_back(static_cast<char>(channels));
    Put32(id, static_cast<uint32_t>(rate));
    Put32(id, 0);
    Put32(id, 128000);
    Put32(id, 0);
    id.push_back(static_cast<char>(0xB8));
    id.push_back(1);
    // The middle page stops at half the samples, so only a reader that goes on to the last page
    // gets the right length. For the coin, the middle page alone would give 18000 / 48000 = 0.375
    // s.
    return OggPage(0, id) + OggPage(samples / 2, std::string(40, 'a')) +
           OggPage(samples, std::string(40, 'b'));
}

class AudioSourceTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Get();  // the engine installs the audio loader, as it does before any content loads
        std::filesystem::create_directories(dir_ / "Sound");
        Write("Sound/click.wav", Wav(44100, 1, 16, 22050));         // 0.5 s
        Write("Sound/bgm.wav", Wav(22050, 2, 8, 22050 * 2, true));  // 2 s
        Write("Sound/coin.ogg", Ogg(48000, 2, 36000));              // 0.75 s
        Write("Sound/broken.wav", "RIFF\x10\0\0\0WAVEjunk");
        // The files are written and the path is set before Rescan, so the scan can find them.
        Application::set_contentPath(dir_.string());
        Resources::Rescan();
        auto backend = std::make_unique<NullAudioBackend>();
        // Ownership moves to AudioBackend on the next line, so the raw pointer is taken first. It
        // must not be used once a test has installed another backend.
        null_ = backend.get();
        AudioBackend::Install(std::move(backend));
    }
    void TearDown() override {
        // The base teardown goes first, so that this test's backend is still installed while it
        // runs.
        EngineTest::TearDown();
        AudioBackend::Install(nullptr);
    }
    void Write(const std::string& rel, const std::string& bytes) {
        // The temporary stream closes at the end of the statement, so the file is complete when
        // Write returns. The folder must already exist, as a stream does not create it.
        std::ofstream(dir_ / rel, std::ios::binary) << bytes;
    }
    AudioSource* Source() { return GameObject::Create("Sound")->AddComponent<AudioSource>(); }
    // A failed load is recorded against the test but still returns null, so a caller that
    // dereferences the result has to check it.
    AudioClip* Clip(const char* path) {
        AudioClip* c = Resources::Load<AudioClip>(path);
        EXPECT_NE(c, nullptr) << path;
        return c;
    }

    const testsupport::TempDir folder_{"zoo-audio"};
    // Refers into folder_, which must therefore stay declared before it.
    const std::filesystem::path& dir_ = folder_.path;
    NullAudioBackend* null_ = nullptr;
};

TEST_F(AudioSourceTest, ClipLengthComesFromTheFileHeader) {
    struct Case {
        const char* path;
        float length;
        int frequency;
        int channels;
    };
    const std::vector<Case> cases = {
        {"Sound/click", 0.5f, 44100, 1},
        {"sound/BGM", 2.0f, 22050, 2},  // paths match whatever the case
        {"Sound/coin", 0.75f, 48000, 2},
        {"Sound/broken", 0.0f, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        AudioClip* clip = Clip(c.path);
        // Clip has already reported the failure; the remaining cases can still run.
        if (!clip) continue;
        EXPECT_FLOAT_EQ(clip->length(), c.length);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->path().empty(), false);
    }
    // A file with an unreadable header still yields a clip, with zero length, and logs one warning
    // over all four loads. A path with no file yields null instead.
    EXPECT_EQ(CountLogs(LogType::Warning), 1) << "the broken header is reported";
    EXPECT_EQ(Resources::Load<AudioClip>("Sound/none"), nullptr);
}

TEST_F(AudioSourceTest, IsPlayingLastsForTheClipOrUntilStopped) {
    struct Case {
        const char* label;
        const char* clip;
        bool loop;
        int framesPlaying;  // frames after which it still plays
        int framesDone;     // frames after which it has finished (-1: never)
    };
    // The frame counts sit on either side of the end: the click still plays at 3 x 0.125 = 0.375 s
    // and is done at 0.5 s. The looping case runs for 12.5 s, more than six times the length of
    // the music.
    const std::vector<Case> cases = {
        {"half-second click", "Sound/click", false, 3, 4},
        {"two-second music", "Sound/bgm", false, 15, 16},
        {"looping music plays on", "Sound/bgm", true, 100, -1},
        {"clip of unknown length ends at once", "Sound/broken", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        AudioSource* src = Source();
        src->set_clip(Clip(c.clip));
        src->set_loop(c.loop);
        EXPECT_FALSE(src->isPlaying());
        src->Play();
        // With no length to play, the source must be finished right after Play, before any frame
        // has run.
        if (c.framesDone == 0) {
            EXPECT_FALSE(src->isPlaying());
            continue;
        }
        Frames(c.framesPlaying, kDt);
        EXPECT_TRUE(src->isPlaying());
        if (c.framesDone > 0) {
            Frames(c.framesDone - c.framesPlaying, kDt);
            EXPECT_FALSE(src->isPlaying());
        } else {
            src->Stop();
            EXPECT_FALSE(src->isPlaying());
        }
    }
    // The sources of all cases still share this backend, so a voice leaked by any of them would
    // show here.
    EXPECT_EQ(null_->playingCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowMuteAndVolume) {
    AudioSource* src = Source();
    src->set_volume(0.5f);
    src->PlayOneShot(Clip("Sound/coin"));         // 0.75 s
    src->PlayOneShot(Clip("Sound/click"), 0.5f);  // 0.5 s, over the first
    EXPECT_EQ(null_->playingCount(), 2);
    EXPECT_TRUE(src->isPlaying());
    src->set_mute(true);
    EXPECT_EQ(null_->playingCount(), 2) << "muted sounds still run";
    src->set_mute(false);
    src->set_volume(0.8f);
    // Half a second ends the click and leaves the coin 0.25 s, which the two frames further down
    // use up. Time spent muted does not hold a sound back.
    Frames(4, kDt);
    EXPECT_EQ(null_->playingCount(), 1);
    EXPECT_TRUE(src->isPlaying());
    Frames(2, kDt);
    EXPECT_FALSE(src->isPlaying());

    // Volumes reach the backend: the clip at the source's volume, one-shots scaled.
    src->set_clip(Clip("Sound/bgm"));
    src->Play();
    src->PlayOneShot(Clip("Sound/coin"), 0.5f);
    src->set_volume(0.6f);
    std::vector<float> volumes;
    // Voice numbers are not known here, as the earlier one-shots used some up, so a range is
    // scanned and the order ignored. The late volume change must reach both voices: 0.6 for the
    // clip and 0.6 x 0.5 = 0.3 for the one-shot.
    for (int v = 1; v < 64; ++v)
        if (null_->IsPlaying(v)) volumes.push_back(null_->volume(v));
    EXPECT_THAT(volumes, ::testing::UnorderedElementsAre(::testing::FloatEq(0.6f), ::testing::FloatEq(0.3f)));
    src->set_mute(true);
    int sounding = 0;
    for (int v = 1; v < 64; ++v) {
        if (!null_->IsPlaying(v)) continue;
        ++sounding;
        EXPECT_FLOAT_EQ(null_->volume(v), 0.0f);
    }
    // Makes sure that the loop did check both voices, and that muting sets their volume to zero
    // without ending them.
    EXPECT_EQ(sounding, 2);

    // Play restarts the clip; Stop silences everything.
    Frames(8, kDt);
    // The clip is 1 s in and the coin has run out. Without a restart the music would end after 8
    // more frames, so still playing after 15 proves that it began again.
    src->Play();
    Frames(15, kDt);
    EXPECT_TRUE(src->isPlaying());
    src->PlayOneShot(Clip("Sound/click"));
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(null_->playingCount(), 0);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingSilences) {
    AudioSource* src = Source();
    src->set_clip(Clip("Sound/bgm"));
    src->set_loop(true);
    src->Play();
    src->gameObject()->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(null_->playingCount(), 0);
    int warnings = CountLogs(LogType::Warning);
    src->Play();
    src->PlayOneShot(Clip("Sound/click"));
    EXPECT_FALSE(src->isPlaying());
    // Each of the two refused calls adds one warning to the count taken before them.
    EXPECT_EQ(CountLogs(LogType::Warning), warnings + 2);

    src->gameObject()->SetActive(true);  // play on awake starts it again
    EXPECT_TRUE(src->isPlaying());
    // No frame runs before the check, so destroying the object has to silence its voice at once.
    Object::Destroy(src->gameObject());
    EXPECT_EQ(null_->playingCount(), 0);
}

TEST_F(AudioSourceTest, ContentPlacesASourceThatPlaysOnAwake) {
    nlohmann::json node = {{"name", "Music"},
                           {"components",
                            {{{"type", "AudioSource"},
                              {"clip", "Sound/bgm"},
                              {"loop", true},
                              {"volume", 0.25},
                              {"playOnAwake", true}},
                             {{"type", "AudioSource"}, {"clip", "Sound/click"}, {"playOnAwake", false}}}}};
    GameObject* go = Engine::Get().Place(Engine::Get().BuildDetached(node, "test"), nullptr);
    auto sources = go->GetComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    // Comparing pointers works because loading the same path again gives the same clip object.
    EXPECT_EQ(sources[0]->clip(), Clip("Sound/bgm"));
    EXPECT_TRUE(sources[0]->loop());
    EXPECT_FLOAT_EQ(sources[0]->volume(), 0.25f);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    // 40 frames are 5 s, well past the 2 s clip, so the loop setting from the content must have
    // taken effect.
    Frames(40, kDt);
    EXPECT_TRUE(sources[0]->isPlaying());

    // A copy has the settings but its own voice.
    GameObject* copy = Engine::Get().Instantiate(go, nullptr, true);
    EXPECT_EQ(null_->playingCount(), 2);
    copy->GetComponent<AudioSource>()->Stop();
    EXPECT_TRUE(sources[0]->isPlaying());
}

// Records what the sources ask of it.
class FakeBackend : public AudioBackend {
  public:
    std::vector<std::string> calls;
    Voice Play(const AudioClip& clip, float, bool loop) override {
        calls.push_back("play " + clip.name() + (loop ? " loop" : ""));
        // Numbers start at 1, which the expected call list below relies on.
        return ++last;
    }
    void Stop(Voice v) override { calls.push_back("stop " + std::to_string(v)); }
    void SetVolume(Voice, float) override {}
    void SetLoop(Voice v, bool loop) override {
        calls.push_back("loop " + std::to_string(v) + (loop ? " on" : " off"));
    }
    // Stop only records the call, so the latest voice still counts as playing afterwards. Look at
    // the calls to learn whether a voice was stopped.
    bool IsPlaying(Voice v) const override { return v == last; }
    Voice last = 0;
};

TEST_F(AudioSourceTest, BackendIsPluggable) {
    AudioSource* src = Source();
    src->set_clip(Clip("Sound/bgm"));
    src->Play();
    EXPECT_TRUE(src->isPlaying());

    auto fake = std::make_unique<FakeBackend>();
    FakeBackend* f = fake.get();
    AudioBackend::Install(std::move(fake));
    EXPECT_FALSE(src->isPlaying()) << "voices of the old backend are gone with it";
    // Nothing is playing now, so this reaches the backend only as an argument of the next Play.
    // The change made after Play goes to the running voice as a SetLoop call.
    src->set_loop(true);
    src->Play();
    src->set_loop(false);
    EXPECT_TRUE(src->isPlaying());
    src->Stop();
    EXPECT_THAT(f->calls, ::testing::ElementsAre("play bgm loop", "loop 1 off", "stop 1"));
}

}  // namespace
