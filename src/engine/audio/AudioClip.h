#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// A sound asset: where its file is and how long it plays. The playback backend reads the file
// itself; the engine only needs the length, taken from the file's header.
class AudioClip : public Object {
  public:
    AudioClip(std::string name, std::string path, float length, int frequency = 0, int channels = 0)
        : Object(std::move(name)),
          path_(std::move(path)),
          length_(length < 0.0f ? 0.0f : length),
          frequency_(frequency),
          channels_(channels) {}

    const std::string& path() const { return path_; }
    // Seconds; 0 when the file's header could not tell.
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    int samples() const { return static_cast<int>(static_cast<double>(length_) * frequency_ + 0.5); }

    // Resources loader for ".wav" and ".ogg" files. A file whose header cannot be read still gives
    // a clip (of length 0), so the backend can have a go at it.
    static std::unique_ptr<Object> LoadFile(const std::string& file, const std::string& name);

  private:
    std::string path_;
    float length_;
    int frequency_;
    int channels_;
};

}  // namespace engine
