#include "engine/audio/AudioBackend.h"

#include "engine/audio/NullAudioBackend.h"

namespace engine {

namespace {
struct Slot {
    std::unique_ptr<AudioBackend> backend = std::make_unique<NullAudioBackend>();
    int generation = 1;
};
// Never freed: sources of the last world may still stop their voices while the process exits.
Slot& S() {
    static auto* s = new Slot();
    return *s;
}
}  // namespace

AudioBackend& AudioBackend::Current() {
    return *S().backend;
}

void AudioBackend::Install(std::unique_ptr<AudioBackend> backend) {
    S().backend = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
    ++S().generation;
}

int AudioBackend::generation() {
    return S().generation;
}

}  // namespace engine
