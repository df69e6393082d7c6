// Sound generator for Pocket Duel: synthesises every cue and music loop of the game from
// scratch and writes them as WAV files (16-bit PCM, mono, 22050 Hz). The output is
// deterministic: the same bytes on every run and every machine with the same compiler.
//
//   sfxgen OUTDIR            (the game's copy lives in content/sounds/)
//
// Build: every .cpp in tools/sfxgen except sfxgen_test.cpp, e.g.
//   g++ -O2 -std=c++20 -Wall -Wextra tools/sfxgen/{dsp,wav,sequencer,effects,music,sounds,sfxgen}.cpp -o sfxgen
// The tests (GoogleTest) are sfxgen_test.cpp with the same files minus this one.
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "sounds.hpp"
#include "wav.hpp"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: sfxgen OUTDIR\n");
        return 2;
    }
    const std::filesystem::path out_dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(out_dir, error);
    int failures = 0;
    for (const sfx::SoundDef& sound : sfx::sound_table()) {
        const std::string path = (out_dir / sound.file).string();
        try {
            const sfx::Buffer samples = sfx::finished(sound);
            if (!sfx::write_wav(path, samples)) {
                std::fprintf(stderr, "%s: cannot write\n", path.c_str());
                ++failures;
                continue;
            }
            std::printf("%-22s %6.2f s  peak %5.1f dBFS\n", sound.file.c_str(), sfx::to_seconds(samples.size()),
                        20.0 * std::log10(sfx::peak(samples)));
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: %s\n", sound.file.c_str(), e.what());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
