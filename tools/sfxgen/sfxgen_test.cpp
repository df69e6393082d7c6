// Checks of the sound generator: the part notation, exact and seamless loops, the WAV format,
// and the promises every generated file keeps (length, level, silent edges, determinism).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "dsp.hpp"
#include "sequencer.hpp"
#include "sounds.hpp"
#include "wav.hpp"

using namespace sfx;

namespace {

struct Expected {
    int step, length, midi;
    double velocity;
};

void expect_events(const Pattern& p, const std::vector<Expected>& want) {
    ASSERT_EQ(p.events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(p.events[i].step, want[i].step) << "event " << i;
        EXPECT_EQ(p.events[i].length, want[i].length) << "event " << i;
        EXPECT_EQ(p.events[i].midi, want[i].midi) << "event " << i;
        EXPECT_DOUBLE_EQ(p.events[i].velocity, want[i].velocity) << "event " << i;
    }
}

// A plain held sine: easy to follow across the end of a loop.
Buffer held_tone(const Note& n, Rng&) {
    const Adsr env{0.01, 0.1, 0.8, 0.4};
    Osc osc;
    return render(env.length(n.seconds), [&](double t) { return osc.sine(n.hz) * env.at(t, n.seconds); });
}

}  // namespace

TEST(Notation, MelodiesHoldAndRest) {
    const Pattern p = parse_notes("C4 - - E4 | . G4 Bb1 C#5", 2);
    EXPECT_EQ(p.steps, 8);
    EXPECT_EQ(p.step_sixteenths, 2);
    expect_events(p, {{0, 3, 60, 1.0}, {3, 1, 64, 1.0}, {5, 1, 67, 1.0}, {6, 1, 34, 1.0}, {7, 1, 73, 1.0}});
}

TEST(Notation, DrumHitsAndGhosts) {
    expect_events(parse_hits("x.o. |x", 1), {{0, 1, 60, 1.0}, {2, 1, 60, 0.5}, {4, 1, 60, 1.0}});
}

TEST(Notation, ChordsAreVoicedAroundTheCentre) {
    // Around middle C every tone lands in F#3..F4: A minor as A3 C4 E4, F major as F4 A3 C4.
    expect_events(parse_chords("Am - F", 16, 60),
                  {{0, 2, 57, 1.0}, {0, 2, 60, 1.0}, {0, 2, 64, 1.0}, {2, 1, 65, 1.0}, {2, 1, 57, 1.0}, {2, 1, 60, 1.0}});
    expect_events(parse_chords("B7", 16, 60), {{0, 1, 59, 1.0}, {0, 1, 63, 1.0}, {0, 1, 54, 1.0}, {0, 1, 57, 1.0}});
}

TEST(Notation, ArpeggioClimbsPastTheLastTone) {
    // C major around middle C is G3 C4 E4 from the bottom; index 3 is G3 an octave up.
    const Pattern p = arpeggio(parse_chords("C . ", 4, 60), "0 3 . 1", 1);
    EXPECT_EQ(p.steps, 8);
    expect_events(p, {{0, 1, 55, 1.0}, {1, 1, 67, 1.0}, {3, 1, 60, 1.0}});  // nothing over the rest
}

TEST(Notation, MistakesAreRefused) {
    for (const char* bad : {"H4", "C", "C44", "Cx4", "c4"}) EXPECT_THROW(parse_notes(bad, 1), std::runtime_error) << bad;
    EXPECT_THROW(parse_chords("Cdim", 16, 60), std::runtime_error);
    EXPECT_THROW(parse_hits("x.z.", 1), std::runtime_error);
}

TEST(Loop, LengthIsWholeBarsAndTemposMustFit) {
    const Loop loop(105, 4, 8);
    EXPECT_EQ(loop.samples_per_sixteenth(), 3150);
    EXPECT_EQ(loop.length(), 8u * 16u * 3150u);
    EXPECT_THROW(Loop(140, 4, 8), std::runtime_error);  // 2362.5 samples per sixteenth
    Loop short_loop(105, 4, 1);
    EXPECT_THROW(short_loop.play(parse_hits("x..", 1), {held_tone, 1.0}, 1), std::runtime_error);
}

TEST(Loop, TailsWrapAroundToTheStart) {
    // The same note, from the middle of a bar for half a bar plus its release: in a one-bar
    // loop the release must reappear at the start exactly as it sounds in a two-bar loop.
    Loop one_bar(105, 4, 1), two_bars(105, 4, 2);
    one_bar.play(parse_notes(". A4", 8), {held_tone, 0.5}, 7);
    two_bars.play(parse_notes(". A4 . .", 8), {held_tone, 0.5}, 7);
    const Buffer wrapped = one_bar.mixdown(0.8), open = two_bars.mixdown(0.8);
    const std::size_t n = one_bar.length();
    double tail = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double reference = i < n / 2 ? open[n + i] : open[i];
        ASSERT_NEAR(wrapped[i], reference, 1e-9) << "sample " << i;
        if (i < n / 2) tail = std::max(tail, std::abs(wrapped[i]));
    }
    EXPECT_GT(tail, 0.1);  // the release really did cross the end
}

TEST(Limiter, TamesPeaksAndLeavesTheRestAlone) {
    for (const bool circular : {false, true}) {
        SCOPED_TRACE(circular ? "circular" : "one-shot");
        Buffer b(22050, 0.2);
        b[0] = 0.9;       // a peak right at the start: in a loop its dip also reaches the end
        b[11025] = -0.9;  // and one in the middle
        limit(b, 0.5, 0.008, circular);
        EXPECT_LE(peak(b), 0.5 + 1e-12);
        EXPECT_EQ(b[5000], 0.2);  // far from both peaks, untouched
        EXPECT_EQ(b.back() < 0.2, circular);
        EXPECT_LT(b[11025 - 100], 0.2);  // the dip is eased in ahead of the peak
        EXPECT_GT(b[11025 - 100], b[11025 - 10]);
    }
}

TEST(Wav, HeaderAndSamples) {
    const std::string path = (std::filesystem::temp_directory_path() / "sfxgen_test.wav").string();
    ASSERT_TRUE(write_wav(path, {0.0, 0.5, -0.5, 2.0, -2.0}));
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path.c_str());
    ASSERT_EQ(bytes.size(), 44u + 10u);
    const auto u16 = [&](std::size_t at) { return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8); };
    const auto u32 = [&](std::size_t at) { return u16(at) | u16(at + 2) << 16; };
    const auto tag = [&](std::size_t at) { return std::string(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at) + 4); };
    EXPECT_EQ(tag(0), "RIFF");
    EXPECT_EQ(u32(4), 36u + 10u);
    EXPECT_EQ(tag(8), "WAVE");
    EXPECT_EQ(tag(12), "fmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1u);       // PCM
    EXPECT_EQ(u16(22), 1u);       // mono
    EXPECT_EQ(u32(24), 22050u);
    EXPECT_EQ(u32(28), 44100u);   // bytes per second
    EXPECT_EQ(u16(32), 2u);
    EXPECT_EQ(u16(34), 16u);
    EXPECT_EQ(tag(36), "data");
    EXPECT_EQ(u32(40), 10u);
    const std::vector<std::int16_t> want = {0, 16384, -16384, 32767, -32767};  // out of range is clamped
    for (std::size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(static_cast<std::int16_t>(u16(44 + 2 * i)), want[i]) << "sample " << i;
}

TEST(SoundSet, EveryFileKeepsItsPromises) {
    for (const SoundDef& sound : sound_table()) {
        SCOPED_TRACE(sound.file);
        const Buffer b = finished(sound);
        ASSERT_FALSE(b.empty());
        EXPECT_NEAR(to_seconds(b.size()), sound.seconds, 0.01);
        const bool cue = sound.kind == SoundKind::Cue;
        EXPECT_NEAR(20.0 * std::log10(peak(b)), cue ? -3.0 : -6.0, 0.01);
        if (cue) {
            EXPECT_EQ(b.front(), 0.0);
            EXPECT_EQ(b.back(), 0.0);
        } else {
            // The seam is just one more step between neighbouring samples, no bigger than usual.
            double largest = 0.0, sum = 0.0;
            for (std::size_t i = 1; i < b.size(); ++i) {
                largest = std::max(largest, std::abs(b[i] - b[i - 1]));
                sum += std::abs(b[i] - b[i - 1]);
            }
            EXPECT_LT(std::abs(b.front() - b.back()), std::min(largest, 4.0 * sum / static_cast<double>(b.size())));
        }
        EXPECT_TRUE(b == finished(sound)) << "two renders differ";
    }
}
