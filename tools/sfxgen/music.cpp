// The music loops: a small band of synthesised instruments and the five songs they play.
#include <algorithm>
#include <string>

#include "dsp.hpp"
#include "sequencer.hpp"
#include "sounds.hpp"

namespace sfx::music {

namespace {

using Kind = Biquad::Kind;

// Gentle vibrato that fades in after the start of a note, as a player would add it.
double vibrato(double t, double rate_hz, double depth, double delay) {
    return 1.0 + depth * std::sin(kTwoPi * rate_hz * t) * smooth_step((t - delay) / 0.25);
}

// --- Melodic instruments -------------------------------------------------------------------

// Soft square lead: round edges, a little vibrato, a low-pass that keeps it warm.
Buffer lead_square(const Note& n, Rng&) {
    const Adsr env{0.008, 0.18, 0.65, 0.09};
    const double gate = n.seconds * 0.9;
    Osc osc, body;
    Biquad tone;
    const double cutoff = std::min(n.hz * 4.0, 3200.0);
    return render(env.length(gate), [&](double t) {
        const double hz = n.hz * vibrato(t, 5.5, 0.005, 0.12);
        const double v = 0.8 * osc.soft_square(hz, 2.2) + 0.3 * body.triangle(hz);
        const double bright = cutoff * (1.0 + 0.6 * std::exp(-t / 0.06));
        return tone.process(v, Kind::LowPass, bright, 0.8) * env.at(t, gate) * n.velocity;
    });
}

// Flute-like triangle lead with a breath of noise and slower vibrato.
Buffer lead_flute(const Note& n, Rng& rng) {
    const Adsr env{0.03, 0.3, 0.75, 0.12};
    const double gate = n.seconds * 0.92;
    Osc osc, overtone;
    OnePole breath;
    return render(env.length(gate), [&](double t) {
        const double hz = n.hz * vibrato(t, 5.0, 0.006, 0.15);
        const double v = osc.triangle(hz) + 0.12 * overtone.sine(2.0 * hz) + 0.25 * breath.lowpass(rng.bipolar(), 1800.0);
        return v * env.at(t, gate) * n.velocity;
    });
}

// Brassy lead for the boss: two detuned squares whose filter swells open like a horn.
Buffer lead_brass(const Note& n, Rng&) {
    const Adsr env{0.03, 0.4, 0.8, 0.12};
    const double gate = n.seconds * 0.92;
    Osc a, b;
    Biquad tone;
    return render(env.length(gate), [&](double t) {
        const double hz = n.hz * vibrato(t, 5.0, 0.006, 0.2);
        const double v = a.soft_square(hz, 2.5) + b.soft_square(hz * 1.004, 2.5);
        const double cutoff = std::min(n.hz * (1.5 + 2.5 * smooth_step(t / 0.12)), 2800.0);
        return 0.5 * tone.process(v, Kind::LowPass, cutoff, 1.0) * env.at(t, gate) * n.velocity;
    });
}

// Harp-like pluck for arpeggios: sine and triangle with an octave that dies away quickly.
Buffer pluck(const Note& n, Rng&) {
    const double gate = n.seconds;
    const Adsr env{0.002, 0.16, 0.0, 0.12};
    Osc fundamental, edge, octave;
    return render(env.length(gate), [&](double t) {
        const double v = fundamental.sine(n.hz) + 0.3 * edge.triangle(n.hz) +
                         0.25 * octave.sine(2.0 * n.hz) * std::exp(-t / 0.05);
        return v * env.at(t, gate) * n.velocity;
    });
}

// Warm pad: two triangles a few cents apart, slow to swell and slow to let go.
Buffer pad(const Note& n, Rng&) {
    const Adsr env{0.25, 0.6, 0.8, 0.45};
    const double gate = n.seconds;
    Osc a, b;
    Biquad tone(Kind::LowPass, 1600.0, 0.707);
    return render(env.length(gate), [&](double t) {
        const double v = a.triangle(n.hz * 1.003) + b.triangle(n.hz * 0.997);
        return tone.process(v) * env.at(t, gate) * n.velocity;
    });
}

// Dark choir-like pad for the boss: soft squares, heavily muffled.
Buffer dark_pad(const Note& n, Rng&) {
    const Adsr env{0.35, 0.8, 0.85, 0.5};
    const double gate = n.seconds;
    Osc a, b;
    Biquad tone(Kind::LowPass, 1100.0, 0.707);
    return render(env.length(gate), [&](double t) {
        const double v = a.soft_square(n.hz * 1.004, 1.4) + b.soft_square(n.hz * 0.996, 1.4);
        return tone.process(v) * env.at(t, gate) * n.velocity;
    });
}

// Round bass: a barely-square tone and a triangle under a low-pass; the odd harmonics let it
// be heard even on a phone speaker.
Buffer bass_round(const Note& n, Rng&) {
    const Adsr env{0.006, 0.25, 0.55, 0.07};
    const double gate = n.seconds * 0.9;
    Osc a, b;
    Biquad tone(Kind::LowPass, 900.0, 0.707);
    return render(env.length(gate), [&](double t) {
        const double v = 0.7 * a.soft_square(n.hz, 2.0) + 0.6 * b.triangle(n.hz);
        return tone.process(v) * env.at(t, gate) * n.velocity;
    });
}

// Driving bass: detuned squares with a plucked filter that snaps shut after each note.
Buffer bass_drive(const Note& n, Rng&) {
    const Adsr env{0.004, 0.15, 0.6, 0.05};
    const double gate = n.seconds * 0.85;
    Osc a, b;
    Biquad tone;
    return render(env.length(gate), [&](double t) {
        const double v = a.soft_square(n.hz, 3.0) + b.soft_square(n.hz * 0.997, 3.0);
        const double cutoff = 350.0 + 1400.0 * std::exp(-t / 0.08);
        return 0.5 * tone.process(v, Kind::LowPass, cutoff, 1.2) * env.at(t, gate) * n.velocity;
    });
}

// --- Drums -------------------------------------------------------------------------------

Buffer kick(const Note& n, Rng& rng) {
    Osc body;
    Biquad click(Kind::LowPass, 2500.0, 0.707);
    return render(0.32, [&](double t) {
        const double hz = 48.0 + 110.0 * std::exp(-t / 0.028);
        const double thump = std::tanh(1.8 * body.sine(hz)) * perc(t, 0.0015, 0.11);
        const double knock = click.process(rng.bipolar()) * perc(t, 0.0005, 0.004);
        return (thump + 0.5 * knock) * n.velocity;
    });
}

Buffer snare(const Note& n, Rng& rng) {
    Osc body;
    Biquad band(Kind::BandPass, 1800.0, 0.6);
    Biquad top(Kind::LowPass, 5000.0, 0.707), top2(Kind::LowPass, 5000.0, 0.707);
    return render(0.28, [&](double t) {
        const double tone = body.sine(glide(230.0, 180.0, t / 0.03)) * perc(t, 0.001, 0.045);
        const double rattle = top2.process(top.process(band.process(rng.bipolar()))) * perc(t, 0.001, 0.075);
        return (0.6 * tone + 2.2 * rattle) * n.velocity;
    });
}

// Closed hi-hat: a tick of high noise, kept short and quiet.
Buffer hat(const Note& n, Rng& rng) {
    Biquad low_cut(Kind::HighPass, 5000.0, 0.707);
    Biquad high_cut(Kind::LowPass, 8000.0, 0.707);
    return render(0.09, [&](double t) {
        return high_cut.process(low_cut.process(rng.bipolar())) * perc(t, 0.0008, 0.018) * n.velocity;
    });
}

// Shaker: a softer, lower hiss with a rounded attack.
Buffer shaker(const Note& n, Rng& rng) {
    Biquad band(Kind::BandPass, 4500.0, 1.2);
    return render(0.12, [&](double t) { return band.process(rng.bipolar()) * perc(t, 0.012, 0.03) * n.velocity; });
}

// Low war drum for the boss: a big tom that drops in pitch, with some skin noise.
Buffer war_drum(const Note& n, Rng& rng) {
    Osc body;
    Biquad skin(Kind::BandPass, 400.0, 1.0);
    return render(0.6, [&](double t) {
        const double hz = 82.0 * (1.0 + 0.6 * std::exp(-t / 0.05));
        const double tone = std::tanh(1.5 * body.sine(hz)) * perc(t, 0.002, 0.22);
        const double noise = skin.process(rng.bipolar()) * perc(t, 0.001, 0.04);
        return (tone + 1.5 * noise) * n.velocity;
    });
}

constexpr int kEighth = 2;
constexpr int kBar4 = 16;  // sixteenths in a bar of four beats

}  // namespace

// --- Songs ---------------------------------------------------------------------------------

// Menu theme 1: D major, 105 BPM, eight bars of an easy-going square lead over a harp.
Buffer menu_1() {
    Loop loop(105, 4, 8);
    const std::string chords = "D A Bm G D A G A";
    const Pattern harmony = parse_chords(chords, kBar4, 66);
    loop.play(harmony, {pad, 0.1, 0.5}, 1);
    loop.play(arpeggio(parse_chords(chords, kBar4, 57), "0 1 2 3 2 1 0 1", kEighth), {pluck, 0.12, 0.4}, 2);
    loop.play(parse_notes("D3 - - - A2 - - - | A2 - - - E2 - - - | B2 - - - F#2 - - - | G2 - - - D3 - - - |"
                          "D3 - - - A2 - - - | A2 - - - C#3 - - - | G2 - - - B2 - - - | A2 - - - A2 - C#3 - |",
                          kEighth),
              {bass_round, 0.27}, 3);
    loop.play(parse_notes("F#5 - - E5 D5 - A4 - | C#5 - - D5 E5 - - - | D5 - - C#5 B4 - F#5 - | G5 - F#5 - D5 - - . |"
                          "F#5 - - E5 D5 - A5 - | A5 - G5 F#5 E5 - C#5 - | B4 - D5 - G5 - F#5 E5 | E5 - - - - - . . |",
                          kEighth),
              {lead_square, 0.24, 0.3, 0.35}, 4);
    loop.play(parse_hits("x.......x.......", 1), {kick, 0.35}, 5);
    loop.play(parse_hits("....x.......x...", 1), {snare, 0.12, 0.3}, 6);
    loop.play(parse_hits("o.x.o.x.o.x.o.x.", 1), {shaker, 0.13}, 7);
    return loop.mixdown(0.82);
}

// Menu theme 2: E minor waltz, 90 BPM in three, a flute over rolling harp and pad.
Buffer menu_2() {
    constexpr int kBar3 = 12;
    Loop loop(90, 3, 8);
    const std::string chords = "Em C G D Em C Am B7";
    loop.play(parse_chords(chords, kBar3, 64), {pad, 0.1, 0.5}, 11);
    loop.play(arpeggio(parse_chords(chords, kBar3, 55), "0 1 2 3 2 1", kEighth), {pluck, 0.13, 0.45}, 12);
    loop.play(parse_notes("E2 - B2 | C3 - G2 | G2 - D3 | D3 - A2 | E2 - B2 | C3 - G2 | A2 - E2 | B2 - F#2", 4),
              {bass_round, 0.27}, 13);
    loop.play(parse_notes("E5 - - F#5 G5 - | E5 - - - C5 - | D5 - - E5 D5 B4 | A4 - - - - . |"
                          "E5 - - F#5 G5 - | A5 - G5 - E5 - | C5 - - D5 E5 - | D#5 - - - F#5 - |",
                          kEighth),
              {lead_flute, 0.3, 0.4, 0.3}, 14);
    loop.play(parse_hits("x...........", 1), {kick, 0.3}, 15);
    loop.play(parse_hits("x.o.x.o.x.o.", 1), {shaker, 0.13}, 16);
    loop.play(parse_hits("....o...o...", 1), {snare, 0.08, 0.4}, 17);
    return loop.mixdown(0.84);
}

// Battle theme 1: A minor, 147 BPM, pumping octave bass, rock beat, a hooky square lead.
Buffer battle_1() {
    Loop loop(147, 4, 8);
    const std::string chords = "Am F C G Am F G E";
    loop.play(parse_chords(chords, kBar4, 64), {pad, 0.07, 0.4}, 21);
    loop.play(arpeggio(parse_chords(chords, kBar4, 62), "0 1 2 1", 1), {pluck, 0.07, 0.2, 0.2}, 22);
    loop.play(parse_notes("A2 A3 A2 A3 A2 A3 A2 A3 | F2 F3 F2 F3 F2 F3 F2 F3 | C3 C4 C3 C4 C3 C4 C3 C4 |"
                          "G2 G3 G2 G3 G2 G3 G2 G3 | A2 A3 A2 A3 A2 A3 A2 A3 | F2 F3 F2 F3 F2 F3 F2 F3 |"
                          "G2 G3 G2 G3 G2 G3 G2 G3 | E2 E3 E2 E3 G#2 G#3 B2 B3 |",
                          kEighth),
              {bass_drive, 0.32}, 23);
    loop.play(parse_notes("A5 - E5 - A5 B5 C6 - | C6 - A5 - F5 - A5 - | G5 - E5 - C5 - E5 G5 | B5 - G5 - D5 - B5 - |"
                          "A5 - E5 - A5 B5 C6 - | D6 - C6 - A5 - C6 - | B5 - A5 - G5 - D5 - | B5 - G#5 - E5 - - . |",
                          kEighth),
              {lead_square, 0.22, 0.2, 0.3}, 24);
    loop.play(parse_hits(repeat("x.....x.x....... x.....x.x.....x.", 3) + "x.....x.x....... x.....x.x.x.x...", 1),
              {kick, 0.55}, 25);
    loop.play(parse_hits(repeat("....x.......x...", 7) + "....x.......x.xx", 1), {snare, 0.3, 0.2}, 26);
    loop.play(parse_hits("xoxoxoxoxoxoxoxo", 1), {hat, 0.14}, 27);
    return loop.mixdown(0.78);
}

// Battle theme 2: G mixolydian, 135 BPM, galloping bass, four-on-the-floor, a heroic lead.
Buffer battle_2() {
    Loop loop(135, 4, 8);
    const std::string chords = "G F C D G F C D";
    loop.play(parse_chords(chords, kBar4, 62), {pad, 0.08, 0.4}, 31);
    const auto gallop = [](const std::string& root) {
        return repeat(root + " - " + root + " " + root, 4) + "| ";
    };
    loop.play(parse_notes(gallop("G2") + gallop("F2") + gallop("C3") + "D3 - D3 D3 D3 - D3 D3 D3 - D3 D3 C3 - B2 A2 |" +
                              gallop("G2") + gallop("F2") + gallop("C3") + "D3 - D3 D3 D3 - D3 D3 D3 - D3 D3 C3 - B2 A2 |",
                          1),
              {bass_drive, 0.32}, 32);
    loop.play(parse_notes("G5 - D5 G5 - A5 B5 - | A5 - F5 A5 - C6 A5 - | G5 - - E5 - G5 C6 - | A5 - - F#5 - D5 - - |"
                          "G5 - D5 G5 - A5 B5 - | C6 - A5 - F5 - A5 C6 | D6 - C6 - G5 - E5 - | F#5 - - A5 - - D5 - |",
                          kEighth),
              {lead_square, 0.22, 0.2, 0.35}, 33);
    loop.play(arpeggio(parse_chords(chords, kBar4, 67), ". 0 . 1 . 2 . 1", 1), {pluck, 0.06, 0.3}, 34);
    loop.play(parse_hits("x...x...x...x...", 1), {kick, 0.5}, 35);
    loop.play(parse_hits(repeat("....x.......x...", 7) + "....x...x.x.xxxx", 1), {snare, 0.28, 0.2}, 36);
    loop.play(parse_hits("..x...x...x...x.", 1), {hat, 0.15}, 37);
    loop.play(parse_hits("o.o.o.o.o.o.o.o.", 1), {shaker, 0.07}, 38);
    return loop.mixdown(0.8);
}

// Boss theme: D harmonic minor, 126 BPM: a low ostinato that never lets go, war drums,
// half-time snare and a brass lead.
Buffer boss_1() {
    Loop loop(126, 4, 8);
    const std::string chords = "Dm Dm Bb A Dm Dm Gm A";
    loop.play(parse_chords(chords, kBar4, 62), {dark_pad, 0.07, 0.5}, 41);
    const std::string dm = "D2 D2 D3 D2 F2 D2 E2 D2 | ";
    loop.play(parse_notes(dm + dm + "Bb1 Bb1 Bb2 Bb1 D2 Bb1 C2 Bb1 | A1 A1 A2 A1 C#2 A1 E2 A1 | " + dm + dm +
                              "G1 G1 G2 G1 Bb1 G1 A1 G1 | A1 A1 A2 A1 C#2 A1 E2 C#2 |",
                          kEighth),
              {bass_drive, 0.34}, 42);
    loop.play(parse_notes("D5 - - - A4 - - - | F5 - E5 - D5 - C#5 - | Bb4 - - - D5 - F5 - | E5 - - - - - . . |"
                          "D5 - - - A5 - - - | F5 - G5 - A5 - F5 - | Bb5 - - A5 G5 - D5 - | C#5 - - - E5 - A4 - |",
                          kEighth),
              {lead_brass, 0.3, 0.35, 0.25}, 43);
    loop.play(parse_hits(repeat("x..x..x...x.x...", 7) + "x..x..x...x.xxxx", 1), {war_drum, 0.45, 0.3}, 44);
    loop.play(parse_hits("x.......x.......", 1), {kick, 0.4}, 45);
    loop.play(parse_hits("........x.......", 1), {snare, 0.3, 0.35}, 46);
    loop.play(parse_hits("x.o.x.o.x.o.x.o.", 1), {hat, 0.11}, 47);
    return loop.mixdown(0.86);
}

}  // namespace sfx::music
