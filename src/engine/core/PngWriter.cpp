/*
 * Converts between raw RGBA pixels and PNG bytes without a compression library. Encode puts a
 * filter byte before each row, wraps the rows in uncompressed zlib blocks and emits the signature
 * and three checksummed chunks. Write validates the size before encoding to a file, and Decode
 * walks the same layout in reverse, refusing features that Encode does not use.
 */
#include "engine/core/PngWriter.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

// Table-driven CRC-32, low bit first. It returns the running register without the final inversion,
// so callers xor the result with 0xffffffff themselves.
uint32_t Crc(const uint8_t* data, size_t n, uint32_t crc = 0xffffffffu) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

// PNG integers are big-endian, so the top byte goes out first.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<uint8_t>(v >> s));
}

uint32_t Get32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers the type and the data but not the length, so it starts here, after the
    // length field.
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32(out, Crc(out.data() + start, out.size() - start) ^ 0xffffffffu);
}

constexpr uint8_t kSignature[8] = {137, 80, 78, 71, 13, 10, 26, 10};

}  // namespace

// The caller must supply at least width * height * 4 bytes, since rows are copied without a check
// here; Write makes that check.
std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
    std::vector<uint8_t> out(kSignature, kSignature + 8);
    std::vector<uint8_t> ihdr;
    Put32(ihdr, static_cast<uint32_t>(width));
    Put32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, no interlace
    Chunk(out, "IHDR", ihdr);

    // Raw scanlines, each with filter byte 0.
    size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((stride + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const uint8_t* row = rgba.data() + static_cast<size_t>(y) * stride;
        raw.insert(raw.end(), row, row + stride);
    }
    // zlib: header, stored blocks of at most 65535 bytes, Adler-32.
    std::vector<uint8_t> z{0x78, 0x01};
    size_t pos = 0;
    // A stored block's length has 16 bits, so longer data is split: a 200x100 image has 801 * 100
    // = 80100 raw bytes, giving blocks of 65535 and 14565. Running the body at least once means
    // that even empty data gets a final block.
    do {
        size_t len = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + len == raw.size();
        z.push_back(last ? 1 : 0);
        // The length goes out low byte first, followed by its complement: 14565 is E5 38, then 1A
        // C7.
        z.push_back(static_cast<uint8_t>(len & 0xff));
        z.push_back(static_cast<uint8_t>(len >> 8));
        z.push_back(static_cast<uint8_t>(~len & 0xff));
        z.push_back(static_cast<uint8_t>((~len >> 8) & 0xff));
        z.insert(z.end(), raw.begin() + static_cast<long>(pos), raw.begin() + static_cast<long>(pos + len));
        pos += len;
    } while (pos < raw.size());
    // The sum a starts at 1 and b adds up each successive a, which makes the checksum depend on
    // byte order. For the bytes 0 1 2 3 4, a ends at 11 and b at 25, stored as 0019000B.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& file, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return false;
    std::vector<uint8_t> png = Encode(width, height, rgba);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Flushing first lets a failed open, write or flush all show up in the returned state.
    return static_cast<bool>(out.flush());
}

bool PngWriter::Decode(const std::vector<uint8_t>& png, int& width, int& height, std::vector<uint8_t>& rgba) {
    if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return false;
    size_t pos = 8;
    std::vector<uint8_t> z;
    width = height = 0;
    // Twelve bytes is the smallest chunk: length, type and CRC around no data.
    while (pos + 12 <= png.size()) {
        uint32_t len = Get32(&png[pos]);
        // Checked before the data or its CRC is touched, because the length comes from the input.
        if (pos + 12 + len > png.size()) return false;
        std::string type(reinterpret_cast<const char*>(&png[pos + 4]), 4);
        const uint8_t* data = &png[pos + 8];
        if (Get32(data + len) != (Crc(&png[pos + 4], len + 4) ^ 0xffffffffu)) return false;
        if (type == "IHDR") {
            if (len != 13 || data[8] != 8 || data[9] != 6) return false;
            width = static_cast<int>(Get32(data));
            height = static_cast<int>(Get32(data + 4));
        } else if (type == "IDAT") {
            // Image data may span several IDAT chunks, which form one continuous zlib stream.
            z.insert(z.end(), data, data + len);
        }
        pos += 12 + len;
    }
    // Two header bytes and four checksum bytes are the least a zlib stream can have. Zero
    // dimensions also catch input that had no IHDR.
    if (width <= 0 || height <= 0 || z.size() < 6) return false;
    std::vector<uint8_t> raw;
    size_t p = 2;
    for (;;) {
        if (p + 5 > z.size()) return false;
        uint8_t hdr = z[p];
        if ((hdr & 0x06) != 0) return false;  // only stored blocks
        size_t len = z[p + 1] | (z[p + 2] << 8);
        // Skips the block's flag byte, its length and the length's complement.
        p += 5;
        if (p + len > z.size()) return false;
        raw.insert(raw.end(), z.begin() + static_cast<long>(p), z.begin() + static_cast<long>(p + len));
        p += len;
        if (hdr & 1) break;
    }
    size_t stride = static_cast<size_t>(width) * 4;
    // This exact match keeps the row reads below within raw.
    if (raw.size() != (stride + 1) * static_cast<size_t>(height)) return false;
    rgba.clear();
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = &raw[static_cast<size_t>(y) * (stride + 1)];
        if (row[0] != 0) return false;
        rgba.insert(rgba.end(), row + 1, row + 1 + stride);
    }
    return true;
}

}  // namespace engine
