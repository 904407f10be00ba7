// The shipped sounds against the constants that name them: every sound path loads as a clip of a
// sensible length, no sound file goes unnamed, nothing clips or starts and stops with a click, and the
// background music joins its own start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "GeneratorOutput.h"
#include "config/ContentReferences.h"
#include "config/globalConfig.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/Resources.h"

namespace {

using engine::AudioClip;
using engine::Resources;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// 16-bit PCM samples of a WAV file; `ok` is false when the file is not 16-bit mono PCM.
struct Pcm {
    bool ok = false;
    int rate = 0;
    std::vector<int16_t> samples;
};

uint32_t U32(const std::string& b, size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8) |
           (static_cast<unsigned char>(b[at + 2]) << 16) |
           (static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                                 (static_cast<unsigned char>(b[at + 1]) << 8));
}

Pcm ReadPcm(const std::string& file) {
    const std::string b = generatoroutput::ReadFile(file);
    Pcm pcm;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return pcm;
    bool mono16 = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (body + size > b.size()) return pcm;
        if (id == "fmt " && size >= 16) {
            mono16 = U16(b, body) == 1 && U16(b, body + 2) == 1 && U16(b, body + 14) == 16;
            pcm.rate = static_cast<int>(U32(b, body + 4));
        } else if (id == "data") {
            if (!mono16) return pcm;
            pcm.samples.resize(size / 2);
            std::memcpy(pcm.samples.data(), b.data() + body, pcm.samples.size() * 2);
            pcm.ok = true;
            return pcm;
        }
        at = body + size + (size & 1);
    }
    return pcm;
}

int Peak(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

// Largest step between neighbouring samples.
int LargestStep(const std::vector<int16_t>& s) {
    int step = 0;
    for (size_t i = 1; i < s.size(); ++i)
        step = std::max(step, std::abs(static_cast<int>(s[i]) - s[i - 1]));
    return step;
}

class SoundContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        engine::Engine::Get();  // installs the audio clip loader
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& c, const std::string&, engine::LogType t) {
                if (t != engine::LogType::Log) problems_.push_back(c);
            });
    }
    void TearDown() override {
        engine::Debug::RemoveLogHook(hook_);
        engine::SingletonRegistry::DestroyAll();
    }
    static bool IsMusic(const std::string& path) {
        return Lower(path) == Lower(Config::globalConfig::getInstace().ZooSceneBGM);
    }

    std::vector<std::string> problems_;

  private:
    int hook_ = 0;
};

TEST_F(SoundContentTest, EveryNamedSoundLoadsAsAClipOfASensibleLength) {
    const std::vector<Config::ContentReference> sounds = Config::ContentReferences().sounds;
    ASSERT_FALSE(sounds.empty());
    for (const Config::ContentReference& r : sounds) {
        SCOPED_TRACE(r.source + " = " + r.value);
        AudioClip* clip = Resources::Load<AudioClip>(r.value);
        ASSERT_NE(clip, nullptr);
        EXPECT_GT(clip->frequency(), 0);
        EXPECT_EQ(clip->channels(), 1);
        if (IsMusic(r.value)) {
            // Long enough not to wear on the ear, short enough to stay small.
            EXPECT_GE(clip->length(), 16.0f);
            EXPECT_LE(clip->length(), 24.0f);
        } else {
            // Effects answer a tap or a coin: heard at once, over before the next.
            EXPECT_GT(clip->length(), 0.02f);
            EXPECT_LE(clip->length(), 2.5f);
        }
    }
    EXPECT_TRUE(problems_.empty()) << problems_.front();
}

TEST_F(SoundContentTest, EverySoundFileIsNamedByTheGame) {
    std::set<std::string> named;
    for (const Config::ContentReference& r : Config::ContentReferences().sounds)
        named.insert(Lower(r.value));
    const std::vector<std::string> files = Resources::ListPaths(std::type_index(typeid(AudioClip)));
    EXPECT_FALSE(files.empty());
    for (const std::string& path : files)
        EXPECT_TRUE(named.count(path)) << path << " is shipped but nothing plays it";
}

TEST_F(SoundContentTest, SoundsStayBelowFullScaleAndStartAndEndQuietly) {
    for (const Config::ContentReference& r : Config::ContentReferences().sounds) {
        SCOPED_TRACE(r.value);
        const std::string file = Resources::ResolveFile(r.value, std::type_index(typeid(AudioClip)));
        ASSERT_FALSE(file.empty());
        const Pcm pcm = ReadPcm(file);
        ASSERT_TRUE(pcm.ok) << "not 16-bit mono PCM";
        ASSERT_GT(pcm.samples.size(), 2u);
        const int peak = Peak(pcm.samples);
        // Clear of clipping, with room for the mixer to add an effect over the music.
        EXPECT_LT(peak, 32767 * 7 / 10);
        EXPECT_GT(peak, 32767 / 10) << "too quiet to hear";
        const int quiet = 32767 / 100;
        EXPECT_LE(std::abs(static_cast<int>(pcm.samples.front())), quiet) << "starts with a click";
        if (IsMusic(r.value)) {
            // The loop goes from its last sample straight back to its first: that step must be no
            // larger than the ones inside the tune.
            const int join = std::abs(static_cast<int>(pcm.samples.back()) - pcm.samples.front());
            EXPECT_LE(join, LargestStep(pcm.samples) / 2) << "the loop clicks where it joins";
        } else {
            EXPECT_LE(std::abs(static_cast<int>(pcm.samples.back())), quiet) << "stops with a click";
        }
    }
}

}  // namespace
