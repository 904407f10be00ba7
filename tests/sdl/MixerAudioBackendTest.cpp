#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "TempDir.h"
#include "engine/audio/AudioClip.h"
#include "engine/sdl/MixerAudioBackend.h"

using namespace engine;

namespace {

// A short sine tone as a 16-bit mono WAV.
std::string WriteTone(const testsupport::TempDir& dir, const std::string& name, float seconds) {
    std::string file = dir.File(name);
    const int rate = 22050;
    const int n = static_cast<int>(seconds * rate);
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + n * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(n * 2);
    for (int i = 0; i < n; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.1))));
    return file;
}

TEST(MixerAudioBackend, VoicesPlayStopAndEnd) {
    // Tests need no sound card: SDL's dummy driver mixes in time without one.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto backend = MixerAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
    const testsupport::TempDir dir("zoo-mixer");
    AudioClip shortClip("blip", WriteTone(dir, "blip.wav", 0.05f), 0.05f);
    AudioClip loopClip("hum", WriteTone(dir, "hum.wav", 0.2f), 0.2f);
    auto v1 = backend->Play(shortClip, 0.5f, false);
    auto v2 = backend->Play(loopClip, 1.0f, true);
    ASSERT_GT(v1, 0);
    ASSERT_GT(v2, 0);
    EXPECT_NE(v1, v2);
    EXPECT_TRUE(backend->IsPlaying(v2));
    // The dummy driver mixes in real time; a busy machine may take a while to get through 50 ms.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (backend->IsPlaying(v1) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(backend->IsPlaying(v1)) << "a one-shot ends by itself";
    EXPECT_TRUE(backend->IsPlaying(v2)) << "a loop keeps going";
    // The ended one-shot's channel goes to the next sound; its old voice must not reach that one.
    auto v3 = backend->Play(shortClip, 0.5f, true);
    ASSERT_GT(v3, 0);
    EXPECT_NE(v3, v1);
    EXPECT_FALSE(backend->IsPlaying(v1));
    backend->Stop(v1);
    EXPECT_TRUE(backend->IsPlaying(v3)) << "a stale voice stops nothing";
    backend->Stop(v3);
    backend->Stop(v2);
    EXPECT_FALSE(backend->IsPlaying(v2));
    EXPECT_FALSE(backend->IsPlaying(v3));
    AudioClip missing("none", "/no/such/file.wav", 1.0f);
    EXPECT_EQ(backend->Play(missing, 1.0f, false), 0);
}

}  // namespace
