/*
 * Makes audio clips from files by reading only enough of the header to learn length, sample rate
 * and channel count. LoadFile picks the WAV or Ogg reader by extension; both fill the same Header
 * and return false when the length cannot be found. No sound is decoded here.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {

struct Header {
    double seconds = 0.0;
    int frequency = 0;
    int channels = 0;
};

// Both formats store numbers with the low byte first, so the bytes are joined by hand, whatever
// the machine's byte order. The top byte is cast first because shifting it as an int could reach
// the sign bit.
uint32_t U32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t U16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

// RIFF/WAVE: the "fmt " chunk gives the byte rate, the "data" chunk's size the amount of sound.
bool ReadWav(std::ifstream& in, Header& h) {
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12)) return false;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) return false;
    uint32_t byteRate = 0;
    bool haveFormat = false;
    // The limit stops a damaged file from keeping the loop busy; a data chunk beyond the first 64
    // chunks is not found.
    for (int guard = 0; guard < 64; ++guard) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), 8)) return false;
        uint32_t size = U32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) return false;
            unsigned char fmtData[16];
            if (!in.read(reinterpret_cast<char*>(fmtData), 16)) return false;
            h.channels = U16(fmtData + 2);
            h.frequency = static_cast<int>(U32(fmtData + 4));
            byteRate = U32(fmtData + 8);
            haveFormat = true;
            // Skips any extra format bytes plus the padding byte that follows an odd-sized chunk:
            // size 18 skips 2 more bytes.
            in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The length needs the byte rate, so the format chunk has to come first.
            if (!haveFormat || byteRate == 0) return false;
            // A writer that could not seek back leaves the size open; take what the file holds.
            std::streamoff here = in.tellg();
            in.seekg(0, std::ios::end);
            std::streamoff avail = in.tellg() - here;
            uint64_t bytes = size;
            if (size == 0xFFFFFFFFu || static_cast<std::streamoff>(size) > avail)
                bytes = static_cast<uint64_t>(avail > 0 ? avail : 0);
            // For example, 176400 bytes at 88200 bytes per second give 2 seconds.
            h.seconds = static_cast<double>(bytes) / byteRate;
            return true;
        } else {
            in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
        }
        if (!in) return false;
    }
    return false;
}

// Ogg Vorbis: the identification header gives the sample rate; the granule position of the last
// page is the number of samples.
bool ReadOgg(std::ifstream& in, Header& h) {
    in.seekg(0, std::ios::end);
    std::streamoff total = in.tellg();
    // The smallest first page is 27 fixed bytes, one segment entry and a 30-byte identification
    // header, 58 in all. This also keeps the read of head[26] in range.
    if (total < 58) return false;
    in.seekg(0);
    std::vector<unsigned char> head(static_cast<size_t>(total < 4096 ? total : 4096));
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
        return false;
    if (std::memcmp(head.data(), "OggS", 4) != 0) return false;
    size_t segments = head[26];
    // The packet follows the segment table, whose entry count is byte 26. The 16 bytes checked
    // next reach to the end of the sample rate.
    size_t packet = 27 + segments;
    if (packet + 16 > head.size()) return false;
    if (head[packet] != 1 || std::memcmp(head.data() + packet + 1, "vorbis", 6) != 0) return false;
    h.channels = head[packet + 11];
    h.frequency = static_cast<int>(U32(head.data() + packet + 12));
    if (h.frequency <= 0) return false;

    // Search the tail for the last page header.
    std::streamoff tailSize = total < 65536 ? total : 65536;
    std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
    in.seekg(total - tailSize);
    if (!in.read(reinterpret_cast<char*>(tail.data()), tailSize)) return false;
    // Walks backwards so the first match is the last page, starting where a full 27-byte header
    // still fits. The index is unsigned, so the loop ends by the break at 0, not by a condition.
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 : 0;; --i) {
        if (std::memcmp(tail.data() + i, "OggS", 4) == 0 && tail[i + 4] == 0) {
            uint64_t granule = 0;
            for (int b = 7; b >= 0; --b)
                granule = (granule << 8) | tail[i + 6 + static_cast<size_t>(b)];
            if (granule != ~uint64_t{0}) {  // all ones: no packet ends on that page
                // A granule position of 96000 at 48000 Hz gives 2 seconds.
                h.seconds = static_cast<double>(granule) / h.frequency;
                return true;
            }
        }
        if (i == 0) break;
    }
    return false;
}

// Only the file name is lowercased, so the suffix must be passed in lower case; "A.OGG" then
// matches ".ogg".
bool EndsWith(const std::string& s, const char* suffix) {
    size_t n = std::strlen(suffix);
    if (s.size() < n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
    return true;
}

}  // namespace

std::unique_ptr<Object> AudioClip::LoadFile(const std::string& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Debug::LogError(fmt::format("AudioClip: cannot open {}", file));
        return nullptr;
    }
    Header h;
    bool ok = EndsWith(file, ".ogg") ? ReadOgg(in, h) : ReadWav(in, h);
    if (!ok) {
        Debug::LogWarning(fmt::format("AudioClip: could not read the length of {}", file));
        // A reader may have stored the rate or channels before failing, so all fields go back to 0
        // together.
        h = Header{};
    }
    return std::make_unique<AudioClip>(name, file, static_cast<float>(h.seconds), h.frequency, h.channels);
}

}  // namespace engine
