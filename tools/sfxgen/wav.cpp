/*
 * Builds the header and samples in one string in memory, then writes it in a single call. The
 * sizes follow from the sample count, so they go out before the samples and need no patching
 * later. A stream failure becomes the false result.
 */
#include "wav.hpp"

#include <cstdint>
#include <fstream>

namespace sfx {

namespace {
// WAV is little-endian whatever machine writes it, so bytes are put out one at a time.
void put16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}
}  // namespace

bool write_wav(const std::string& path, const Buffer& samples) {
    constexpr std::uint16_t kChannels = 1;
    constexpr std::uint16_t kBits = 16;
    constexpr std::uint16_t kBlockAlign = kChannels * kBits / 8;
    const auto data_bytes = static_cast<std::uint32_t>(samples.size() * kBlockAlign);

    std::string out;
    out.reserve(44 + data_bytes);
    out += "RIFF";
    // Counts what follows this field: 36 more header bytes plus the data, so 46 for five samples.
    put32(out, 36 + data_bytes);
    out += "WAVE";
    out += "fmt ";
    put32(out, 16);  // size of the format block
    put16(out, 1);   // integer PCM
    put16(out, kChannels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * kBlockAlign);
    put16(out, kBlockAlign);
    put16(out, kBits);
    out += "data";
    put32(out, data_bytes);
    for (double x : samples) {
        const double clamped = x < -1.0 ? -1.0 : (x > 1.0 ? 1.0 : x);
        // Scaling by 32767 keeps +1.0 within 16 bits; 0.5 gives 16383.5, which rounds away from
        // zero to 16384.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0));
        put16(out, static_cast<std::uint16_t>(value));
    }

    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace sfx
