// Writes the game's sound format: RIFF WAVE, 16-bit PCM, mono, at the generator's sample rate.
#pragma once

#include <string>

#include "dsp.hpp"

namespace sfx {

// Samples are expected in [-1, 1]; anything outside is clamped. Returns false if the file
// cannot be written.
bool write_wav(const std::string& path, const Buffer& samples);

}  // namespace sfx
