#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Minimal PNG encoder for screenshots: 8-bit RGBA, zlib stream of stored blocks.
class PngWriter {
  public:
    // `rgba` holds width*height*4 bytes, rows top to bottom.
    static std::vector<uint8_t> Encode(int width, int height, const std::vector<uint8_t>& rgba);
    static bool Write(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba);
    // Reads back what Encode writes (tests, and screenshot comparison); false on anything else.
    static bool Decode(const std::vector<uint8_t>& png, int& width, int& height, std::vector<uint8_t>& rgba);
};

}  // namespace engine
