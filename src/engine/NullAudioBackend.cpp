/*
 * Simulates playback without sound: each voice stores its start time, length, volume and loop
 * flag, and whether it still plays is worked out from the clock on request.
 */
#include "engine/NullAudioBackend.h"

#include "engine/AudioClip.h"
#include "engine/Time.h"

namespace engine {

// An empty clock falls back to the engine's unscaled time.
NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

double NullAudioBackend::Now() const {
    return clock_ ? clock_() : Time::unscaledTimeAsDouble();
}

AudioBackend::Voice NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Finished voices are forgotten as new ones start, so the table stays small.
    std::erase_if(voices_, [this](const auto& kv) { return !IsPlaying(kv.first); });
    // Numbering stays above 0, which means no voice.
    Voice v = next_++;
    if (next_ <= 0) next_ = 1;
    voices_[v] = {Now(), static_cast<double>(clip.length()), volume, loop};
    return v;
}

void NullAudioBackend::Stop(Voice voice) {
    voices_.erase(voice);
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

void NullAudioBackend::SetLoop(Voice voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || it->second.loop == loop) return;
    if (!loop && it->second.length > 0.0) {
        // Leaving a loop: the current pass plays out.
        double played = Now() - it->second.start;
        // The cast drops the unfinished pass. With length 2, start 10 and now 15, 5 seconds have
        // played, so passes is 2, start moves to 14 and the voice ends at 16.
        double passes = static_cast<double>(static_cast<long long>(played / it->second.length));
        it->second.start += passes * it->second.length;
    }
    it->second.loop = loop;
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const VoiceState& s = it->second;
    // A non-looping clip of length 0 is finished at once.
    return s.loop || Now() - s.start < s.length;
}

int NullAudioBackend::playingCount() const {
    int n = 0;
    for (const auto& kv : voices_)
        n += IsPlaying(kv.first);
    return n;
}

float NullAudioBackend::volume(Voice voice) const {
    auto it = voices_.find(voice);
    // A finished voice reports 0 even while its entry remains.
    return it != voices_.end() && IsPlaying(voice) ? it->second.volume : 0.0f;
}

}  // namespace engine
