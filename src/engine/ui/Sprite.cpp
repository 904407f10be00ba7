/*
 * Supplies sprites by resource path, either from a PNG file or as a bare name. Named asks
 * Resources first and falls back to a process-wide table of sprites without files. LoadFile reads
 * just the start of the file for the picture's size and does not decode pixels.
 */
#include "engine/ui/Sprite.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/core/Debug.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace {
uint32_t BigEndian32(const unsigned char* p) {
    // The top byte is widened first, since 0x80 or more shifted by 24 would overflow a signed int.
    return (static_cast<uint32_t>(p[0]) << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
}

// The signature, then the IHDR chunk, which must come first: length, "IHDR", width, height.
bool ReadPngSize(const std::string& file, int& w, int& h) {
    std::ifstream in(file, std::ios::binary);
    // 8 bytes of signature, 4 of chunk length, 4 of chunk type, then 4 each for width and height;
    // a shorter file fails the read.
    unsigned char head[24];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(head, kSignature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0) return false;
    uint32_t width = BigEndian32(head + 16);
    uint32_t height = BigEndian32(head + 20);
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

Sprite::Sprite(std::string name, std::string file, int width, int height, float pixelsPerUnit)
    : Object(std::move(name)),
      file_(std::move(file)),
      width_(width < 0 ? 0 : width),
      height_(height < 0 ? 0 : height),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {}

std::unique_ptr<Object> Sprite::LoadFile(const std::string& file, const std::string& name) {
    int w = 0, h = 0;
    // On failure w and h are still 0, so the sprite is made with no size.
    if (!ReadPngSize(file, w, h))
        Debug::LogWarning(fmt::format("Sprite: could not read the size of {}", file));
    return std::make_unique<Sprite>(name, file, w, h);
}

Sprite* Sprite::Named(const std::string& path) {
    if (path.empty()) return nullptr;
    if (Sprite* s = Resources::Load<Sprite>(path)) return s;
    // Sprites without a file are immutable and tiny; they are kept for the whole process.
    static auto* bare = new std::map<std::string, std::unique_ptr<Sprite>>();
    // The lower-case key makes "UI/Star" and "ui/star" share one sprite, whose path_ keeps the
    // spelling first asked for. The table owns it, so callers must not delete it.
    auto& slot = (*bare)[Lower(path)];
    if (!slot) {
        slot = std::make_unique<Sprite>(BaseName(path), "", 0, 0);
        slot->path_ = path;
    }
    return slot.get();
}

}  // namespace engine
