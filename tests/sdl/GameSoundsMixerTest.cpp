// SDL_mixer decodes every sound the game plays, as shipped in content/.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "config/ContentReferences.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/sdl/MixerAudioBackend.h"

namespace {

TEST(GameSoundsMixerTest, EverySoundTheGamePlaysDecodes) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed
    engine::Engine::Reset();
    engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
    engine::Resources::Rescan();
    engine::Engine::Get();  // installs the audio clip loader
    std::string error;
    auto backend = engine::MixerAudioBackend::Open(error);
    ASSERT_NE(backend, nullptr) << error;
    std::vector<engine::AudioBackend::Voice> voices;
    for (const Config::ContentReference& r : Config::ContentReferences().sounds) {
        engine::AudioClip* clip = engine::Resources::Load<engine::AudioClip>(r.value);
        ASSERT_NE(clip, nullptr) << r.source << " = " << r.value;
        // Silent, so a machine with a real device plays nothing while testing.
        const engine::AudioBackend::Voice voice = backend->Play(*clip, 0.0f, false);
        EXPECT_GT(voice, 0) << r.value << " did not decode";
        voices.push_back(voice);
    }
    for (engine::AudioBackend::Voice v : voices)
        if (v > 0) backend->Stop(v);
    backend.reset();
    engine::Engine::Reset();
}

}  // namespace
