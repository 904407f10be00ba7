/*
 * Simulates voices without making sound: each voice is a start time, a length, a volume and a loop
 * flag, and whether it sounds is worked out from the clock when someone asks. Nothing expires by
 * itself, so a voice that has run out keeps its entry until Stop removes it or the next Play
 * sweeps it out.
 */
#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Time.h"

namespace engine {

NullAudioBackend::NullAudioBackend(std::function<double()> clock) : clock_(std::move(clock)) {}

double NullAudioBackend::Now() const {
    return clock_ ? clock_() : Time::unscaledTimeAsDouble();
}

bool NullAudioBackend::Sounds(const VoiceState& s) const {
    return s.loop || Now() - s.start < s.length;
}

NullAudioBackend::VoiceState* NullAudioBackend::Find(Voice voice) {
    for (auto& [v, state] : voices_)
        if (v == voice) return &state;
    return nullptr;
}

const NullAudioBackend::VoiceState* NullAudioBackend::Find(Voice voice) const {
    for (const auto& [v, state] : voices_)
        if (v == voice) return &state;
    return nullptr;
}

AudioBackend::Voice NullAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Finished voices are forgotten as new ones start, so the table stays small.
    std::erase_if(voices_, [this](const auto& kv) { return !Sounds(kv.second); });
    Voice v = next_++;
    if (next_ <= 0) next_ = 1;
    const VoiceState state{Now(), static_cast<double>(clip.length()), volume, loop};
    // An id still in the table is overwritten in place, so an id has at most one entry and Find
    // can stop at the first match.
    if (VoiceState* old = Find(v)) {
        *old = state;
    } else {
        voices_.emplace_back(v, state);
    }
    return v;
}

void NullAudioBackend::Stop(Voice voice) {
    std::erase_if(voices_, [voice](const auto& kv) { return kv.first == voice; });
}

void NullAudioBackend::SetVolume(Voice voice, float volume) {
    if (VoiceState* s = Find(voice)) s->volume = volume;
}

void NullAudioBackend::SetLoop(Voice voice, bool loop) {
    VoiceState* s = Find(voice);
    if (s == nullptr || s->loop == loop) return;
    if (!loop && s->length > 0.0) {
        // Leaving a loop: the current pass plays out.
        double played = Now() - s->start;
        // With a 2 s clip started at 10 and the clock at 15, played is 5, passes is 2 and start
        // moves to 14, so the voice sounds until 16. Without the shift it would count as 5 s old
        // and fall silent at once. A zero length is kept out because it would be divided by.
        double passes = static_cast<double>(static_cast<long long>(played / s->length));
        s->start += passes * s->length;
    }
    s->loop = loop;
}

bool NullAudioBackend::IsPlaying(Voice voice) const {
    const VoiceState* s = Find(voice);
    return s != nullptr && Sounds(*s);
}

int NullAudioBackend::playingCount() const {
    int n = 0;
    for (const auto& kv : voices_)
        n += Sounds(kv.second);
    return n;
}

float NullAudioBackend::volume(Voice voice) const {
    const VoiceState* s = Find(voice);
    return s != nullptr && Sounds(*s) ? s->volume : 0.0f;
}

}  // namespace engine
