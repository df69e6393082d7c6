// The one-shot cues: UI feedback, rewards, the opponent reel, and the sounds of a fight.
// Each cue is built from a few layers (tones, filtered noise, struck partials) placed on a
// timeline; levels and edges are finished later, in one place, for all cues alike.
#include <cstdint>
#include <functional>
#include <vector>

#include "dsp.hpp"
#include "sounds.hpp"

namespace sfx::cue {

namespace {

using Kind = Biquad::Kind;

// One ringing partial of something struck (bell, glass, blade): frequency ratio to the
// fundamental, level, and decay time constant in seconds.
struct Partial {
    double ratio;
    double gain;
    double decay;
};

Buffer struck(double hz, const std::vector<Partial>& partials, double seconds, double attack = 0.003) {
    std::vector<Osc> oscs(partials.size());
    return render(seconds, [&](double t) {
        double v = 0.0;
        for (std::size_t i = 0; i < partials.size(); ++i)
            v += oscs[i].sine(hz * partials[i].ratio) * partials[i].gain * perc(t, attack, partials[i].decay);
        return v;
    });
}

// Noise through a band whose centre glides from `from_hz` to `to_hz` while `shape(x)` (x runs
// 0..1 over the length) sets the loudness. Swishes and whooshes are made of this. The final
// low-pass at `top_hz` keeps the hiss away from the top of the spectrum.
Buffer swept_noise(Rng& rng, double seconds, double from_hz, double to_hz, double q, double top_hz,
                   const std::function<double(double)>& shape) {
    Biquad band;
    Biquad soften(Kind::LowPass, top_hz, 0.707);
    return render(seconds, [&](double t) {
        const double x = t / seconds;
        const double v = band.process(rng.bipolar(), Kind::BandPass, glide(from_hz, to_hz, x), q);
        return soften.process(v) * shape(x);
    });
}

// A soft body thump: a sine falling in pitch with a puff of dark noise on top.
Buffer thump(Rng& rng, double from_hz, double to_hz, double decay, double noise) {
    Osc body;
    Biquad dark(Kind::LowPass, 380.0, 0.707);
    return render(decay * 7.0, [&](double t) {
        const double hz = to_hz + (from_hz - to_hz) * std::exp(-t / (decay * 0.4));
        const double tone = std::tanh(1.5 * body.sine(hz)) * perc(t, 0.002, decay);
        const double puff = dark.process(rng.bipolar()) * perc(t, 0.001, decay * 0.5);
        return tone + 4.0 * noise * puff;
    });
}

// A short knock of noise in one band: the contact transient of a hit, or a clock tick.
Buffer knock(Rng& rng, double hz, double q, double decay) {
    Biquad band(Kind::BandPass, hz, q);
    Biquad soften(Kind::LowPass, std::fmin(2.0 * hz, 5000.0), 0.707);
    return render(decay * 8.0,
                  [&](double t) { return soften.process(band.process(rng.bipolar())) * perc(t, 0.0008, decay); });
}

Buffer peak_normalized(Buffer b) {
    const double p = peak(b);
    if (p > 0.0) scale(b, 1.0 / p);
    return b;
}

// Places a layer on the timeline; its edges are eased so no layer can click in the middle of a cue.
void layer(Buffer& mix, Buffer part, double at, double gain) {
    fade_edges(part, 0.0005, 0.01);
    mix_into(mix, part, at, gain);
}

void with_echo(Buffer& b, double seconds, double feedback, double wet) {
    Echo echo(seconds, feedback, 3000.0);
    for (double& x : b) x += wet * echo.process(x);
}

void with_room(Buffer& b, double wet, double size = 0.75) {
    Reverb room(size, 0.4);
    for (double& x : b) x += wet * room.process(x);
}

// Scattered tiny glassy pings: the glitter of gems, treasure and magic. They thin out and
// fade over `fall` seconds.
void sparkle(Buffer& mix, Rng& rng, double from, double to, int count, const std::vector<int>& notes,
             double gain, double fall) {
    for (int i = 0; i < count; ++i) {
        const double at = from + (to - from) * (i + rng.uniform()) / count;
        const int note = notes[rng.next() % notes.size()];
        const double level = gain * rng.range(0.5, 1.0) * std::exp(-(at - from) / fall);
        layer(mix, struck(midi_hz(note), {{1.0, 1.0, 0.045}, {2.0, 0.15, 0.02}}, 0.25), at, level);
    }
}

// A bright chime note for rewards: mostly the fundamental, with soft harmonics and a hint of
// bell above them.
Buffer chime(int midi, double decay, double seconds) {
    return struck(midi_hz(midi), {{1.0, 1.0, decay}, {2.0, 0.3, decay * 0.5}, {3.0, 0.1, decay * 0.3},
                                  {4.16, 0.05, decay * 0.15}},
                  seconds);
}

// A glassy note: clean fundamental with a faint octave, like a tapped crystal.
Buffer glass(int midi, double decay, double seconds) {
    return struck(midi_hz(midi), {{1.0, 1.0, decay}, {2.0, 0.22, decay * 0.5}, {3.0, 0.05, decay * 0.25}}, seconds);
}

}  // namespace

Buffer click() {
    Rng rng(101);
    Osc body;
    Biquad snap(Kind::BandPass, 2200.0, 1.0);
    return render(0.06, [&](double t) {
        const double tone = body.sine(glide(1200.0, 700.0, t / 0.025)) * perc(t, 0.0015, 0.009);
        const double tick = snap.process(rng.bipolar()) * perc(t, 0.0005, 0.0025);
        return 0.8 * tone + 1.5 * tick;
    });
}

Buffer success() {
    Buffer mix(static_cast<std::size_t>(to_samples(0.6)));
    const int notes[] = {79, 84, 88};  // G5 C6 E6: a rising major chord
    const double starts[] = {0.0, 0.085, 0.17};
    for (int i = 0; i < 3; ++i) {
        const bool last = i == 2;
        layer(mix, chime(notes[i], last ? 0.17 : 0.11, 0.6 - starts[i]), starts[i], last ? 1.0 : 0.75);
    }
    with_echo(mix, 0.11, 0.3, 0.25);
    fade_edges(mix, 0.001, 0.12);
    return mix;
}

namespace {
// A soft, low "bonk": a rounded square that drops into its pitch, muffled by a low-pass.
Buffer bonk(double hz) {
    const Adsr env{0.005, 0.06, 0.35, 0.05};
    const double gate = 0.09;
    Osc tone, sub;
    Biquad muffle(Kind::LowPass, 1000.0, 0.707);
    return render(env.length(gate), [&](double t) {
        const double now = hz * (1.0 + 0.15 * std::exp(-t / 0.02));
        const double v = tone.soft_square(now, 1.8) + 0.3 * sub.sine(now * 0.5);
        return muffle.process(v) * env.at(t, gate);
    });
}
}  // namespace

Buffer denied() {
    Buffer mix(static_cast<std::size_t>(to_samples(0.35)));
    layer(mix, bonk(196.0), 0.0, 1.0);    // G3
    layer(mix, bonk(165.0), 0.16, 0.9);   // E3, a step lower: "uh-uh"
    return mix;
}

Buffer gems() {
    Rng rng(404);
    Buffer mix(static_cast<std::size_t>(to_samples(0.6)));
    const int notes[] = {81, 85, 88, 93, 97};  // A major arpeggio, A5 up to C#7
    for (int i = 0; i < 5; ++i) {
        const double at = 0.05 * i;
        layer(mix, glass(notes[i], i == 4 ? 0.16 : 0.1, 0.45), at, 0.7 + 0.06 * i);
    }
    sparkle(mix, rng, 0.08, 0.42, 10, {93, 97, 100}, 0.3, 0.25);
    with_echo(mix, 0.075, 0.3, 0.3);
    fade_edges(mix, 0.001, 0.1);
    return mix;
}

namespace {
// A lid hinge: stick-slip friction makes a train of tiny impulses at a wavering rate, and each
// one rings the wooden body.
Buffer creak(Rng& rng, double seconds) {
    Biquad body_low(Kind::BandPass, 640.0, 5.0);
    Biquad body_high(Kind::BandPass, 1180.0, 6.0);
    Biquad top(Kind::LowPass, 3000.0, 0.707);
    double phase = 0.0;
    return render(seconds, [&](double t) {
        const double x = t / seconds;
        phase += (45.0 + 40.0 * std::sin(kPi * x) + 8.0 * std::sin(kTwoPi * 7.0 * t)) / kSampleRate;
        double impulse = 0.0;
        if (phase >= 1.0) {
            phase -= 1.0;
            impulse = rng.range(0.5, 1.0);
        }
        const double v = body_low.process(impulse) + 0.6 * body_high.process(impulse);
        return top.process(v) * smooth_step(x / 0.15) * smooth_step((1.0 - x) / 0.25);
    });
}
}  // namespace

Buffer chest() {
    Rng rng(505);
    Buffer mix(static_cast<std::size_t>(to_samples(1.0)));
    layer(mix, peak_normalized(creak(rng, 0.36)), 0.0, 0.6);
    const double lid = 0.36;
    layer(mix, peak_normalized(thump(rng, 120.0, 60.0, 0.06, 0.8)), lid, 0.9);
    layer(mix, peak_normalized(knock(rng, 420.0, 3.0, 0.018)), lid, 0.4);
    const int notes[] = {84, 88, 91, 96};  // C6 E6 G6 C7: the treasure glows
    for (int i = 0; i < 4; ++i) layer(mix, glass(notes[i], 0.15, 0.5), lid + 0.06 + 0.06 * i, 0.35 + 0.05 * i);
    sparkle(mix, rng, lid + 0.1, 0.92, 12, {91, 96, 100}, 0.25, 0.3);
    with_room(mix, 0.25);
    fade_edges(mix, 0.001, 0.15);
    return mix;
}

namespace {
// One beat of a small wooden clock: a resonant click over a short knock of the case.
Buffer tick(Rng& rng, double ring_hz, double body_hz) {
    Biquad ring(Kind::BandPass, ring_hz, 7.0);
    Osc body, wood;
    return render(0.08, [&](double t) {
        const double click = ring.process(rng.bipolar()) * perc(t, 0.0006, 0.006);
        const double case_knock = body.sine(body_hz) * perc(t, 0.001, 0.016);
        const double hollow = wood.sine(body_hz * 0.5) * perc(t, 0.0015, 0.022);
        return 6.0 * click + 0.6 * case_knock + 0.5 * hollow;
    });
}
}  // namespace

Buffer timer_clock() {
    Rng rng(606);
    const double length = 3.1;
    Buffer mix(static_cast<std::size_t>(to_samples(length)));
    bool tock = false;
    for (double at = 0.02; at + 0.09 < length; at += lerp(0.30, 0.20, at / length)) {
        // Tick and tock differ in pitch; the interval shrinks a little as the reel slows to a stop.
        const Buffer beat = tock ? tick(rng, 1700.0, 850.0) : tick(rng, 2500.0, 1250.0);
        layer(mix, peak_normalized(beat), at, tock ? 0.8 : 1.0);
        tock = !tock;
    }
    with_room(mix, 0.1, 0.6);
    fade_edges(mix, 0.001, 0.04);
    return mix;
}

Buffer magic_hit() {
    Rng rng(707);
    const double length = 1.2;
    const double hit = 0.28;
    Buffer mix(static_cast<std::size_t>(to_samples(length)));
    // The whoosh swells into the hit, a faint rising glint riding on it.
    layer(mix,
          peak_normalized(swept_noise(rng, hit + 0.03, 350.0, 2600.0, 1.8, 4500.0,
                                      [](double x) { return x * x * smooth_step((1.0 - x) / 0.1); })),
          0.0, 0.45);
    Osc glint;
    layer(mix, render(hit, [&](double t) {
              const double x = t / hit;
              return glint.sine(glide(500.0, 1500.0, x)) * smooth_step(x) * smooth_step((1.0 - x) / 0.15);
          }),
          0.0, 0.15);
    // The bell: G5 with the stretched partials of a real bell and a slow beat in the fundamental.
    const Buffer bell = struck(midi_hz(79), {{1.0, 1.0, 0.5}, {1.004, 0.6, 0.45}, {2.0, 0.45, 0.3},
                                             {2.76, 0.3, 0.18}, {4.07, 0.14, 0.1}, {5.4, 0.06, 0.06}},
                               length - hit);
    layer(mix, peak_normalized(bell), hit, 0.8);
    layer(mix, peak_normalized(thump(rng, 150.0, 60.0, 0.07, 0.5)), hit, 0.5);
    layer(mix, peak_normalized(knock(rng, 2500.0, 1.5, 0.006)), hit, 0.2);
    sparkle(mix, rng, hit + 0.04, 1.0, 22, {91, 93, 95, 98, 100}, 0.3, 0.35);  // G major pentatonic
    with_room(mix, 0.3, 0.8);
    fade_edges(mix, 0.001, 0.3);
    return mix;
}

namespace {
// A sword cut: a swish of filtered noise that ends in the clink of the blade.
struct Blade {
    std::uint32_t seed;
    double swish_from_hz, swish_to_hz, swish_seconds, swish_q;
    double clink_hz;
    std::vector<Partial> ring;
};

Buffer sword(const Blade& b) {
    Rng rng(b.seed);
    Buffer mix(static_cast<std::size_t>(to_samples(0.3)));
    layer(mix,
          peak_normalized(swept_noise(rng, b.swish_seconds, b.swish_from_hz, b.swish_to_hz, b.swish_q, 4500.0,
                                      [](double x) { return smooth_step(x / 0.65) * smooth_step((1.0 - x) / 0.35); })),
          0.0, 0.55);
    const double hit = b.swish_seconds * 0.8;
    layer(mix, peak_normalized(struck(b.clink_hz, b.ring, 0.3 - hit, 0.002)), hit, 0.75);
    layer(mix, peak_normalized(knock(rng, 3000.0, 1.2, 0.004)), hit, 0.3);
    layer(mix, peak_normalized(thump(rng, 260.0, 140.0, 0.025, 0.6)), hit, 0.35);
    fade_edges(mix, 0.001, 0.03);
    return mix;
}
}  // namespace

// Three cuts: a rising swing with a high clink, a falling swing with a darker one, and a
// quick tight swing with a long bright "shing".
Buffer sword_1() {
    return sword({11, 700.0, 2400.0, 0.12, 1.3, 1900.0, {{1.0, 1.0, 0.07}, {1.52, 0.5, 0.05}, {2.27, 0.35, 0.04}, {3.1, 0.12, 0.025}}});
}
Buffer sword_2() {
    return sword({22, 2600.0, 900.0, 0.1, 1.1, 1500.0, {{1.0, 1.0, 0.08}, {1.41, 0.6, 0.06}, {2.53, 0.3, 0.04}, {3.3, 0.1, 0.025}}});
}
Buffer sword_3() {
    return sword({33, 1100.0, 3000.0, 0.08, 1.6, 2200.0, {{1.0, 1.0, 0.09}, {1.006, 0.7, 0.1}, {1.33, 0.4, 0.05}, {2.08, 0.25, 0.035}}});
}

namespace {
// An enemy's growl: a rough low voice, a rounded square with a fast flutter, shaped by a
// "mouth" filter that opens and closes once.
Buffer growl(double hz, double seconds) {
    Osc voice, flutter;
    Biquad mouth;
    return render(seconds, [&](double t) {
        const double x = t / seconds;
        const double rough = 0.65 + 0.35 * flutter.sine(31.0);
        const double v = voice.soft_square(hz * (1.1 - 0.2 * x), 2.5) * rough;
        return mouth.process(v, Kind::LowPass, 500.0 + 700.0 * std::sin(kPi * x), 2.0) * smooth_step(x / 0.15) *
               smooth_step((1.0 - x) / 0.4);
    });
}

// An enemy attack: a heavy low whoosh into a thud, with a growl and a crunch of impact.
struct Strike {
    std::uint32_t seed;
    double whoosh_from_hz, whoosh_to_hz, whoosh_seconds;
    double thud_hz;
    double growl_hz, growl, crunch;
};

Buffer enemy_attack(const Strike& s) {
    Rng rng(s.seed);
    Buffer mix(static_cast<std::size_t>(to_samples(0.35)));
    layer(mix,
          peak_normalized(swept_noise(rng, s.whoosh_seconds, s.whoosh_from_hz, s.whoosh_to_hz, 0.9, 1800.0,
                                      [](double x) { return smooth_step(x / 0.7) * smooth_step((1.0 - x) / 0.3); })),
          0.0, 0.6);
    const double hit = s.whoosh_seconds * 0.85;
    layer(mix, peak_normalized(thump(rng, s.thud_hz * 2.2, s.thud_hz, 0.07, 0.9)), hit, 0.75);
    layer(mix, peak_normalized(knock(rng, 300.0, 1.2, 0.03)), hit, 0.35);  // the thud as a small speaker hears it
    if (s.growl > 0.0) layer(mix, peak_normalized(growl(s.growl_hz, 0.22)), hit - 0.05, s.growl);
    if (s.crunch > 0.0) layer(mix, peak_normalized(knock(rng, 700.0, 1.5, 0.025)), hit, s.crunch);
    fade_edges(mix, 0.001, 0.03);
    return mix;
}
}  // namespace

// A club with a growl, a heavier slam with a crunch, and a quick bite that growls first.
Buffer enemy_attack_1() { return enemy_attack({44, 220.0, 900.0, 0.17, 55.0, 85.0, 0.55, 0.0}); }
Buffer enemy_attack_2() { return enemy_attack({55, 180.0, 650.0, 0.2, 50.0, 70.0, 0.0, 0.4}); }
Buffer enemy_attack_3() { return enemy_attack({66, 300.0, 1200.0, 0.13, 60.0, 110.0, 0.7, 0.25}); }

namespace {
// The body landing after a fall: a thump and a smaller bounce, like a cartoon flop.
void body_fall(Buffer& mix, Rng& rng, double at) {
    layer(mix, peak_normalized(thump(rng, 110.0, 50.0, 0.08, 1.0)), at, 0.9);
    layer(mix, peak_normalized(thump(rng, 140.0, 70.0, 0.045, 0.8)), at + 0.12, 0.35);
}
}  // namespace

// A long sad slide with vibrato, then the fall.
Buffer death_1() {
    Rng rng(77);
    Buffer mix(static_cast<std::size_t>(to_samples(0.8)));
    Osc tone, soft;
    Biquad muffle(Kind::LowPass, 1800.0, 0.707);
    const double slide = 0.52;
    layer(mix, render(slide, [&](double t) {
              const double x = t / slide;
              const double hz = glide(520.0, 140.0, x) * (1.0 + 0.03 * std::sin(kTwoPi * 7.0 * t));
              const double v = 0.6 * tone.soft_square(hz, 1.5) + 0.5 * soft.triangle(hz);
              return muffle.process(v) * smooth_step(x / 0.03) * smooth_step((1.0 - x) / 0.35);
          }),
          0.0, 0.7);
    body_fall(mix, rng, 0.55);
    fade_edges(mix, 0.001, 0.05);
    return mix;
}

// "Wah, wah, wah-waaah": three falling steps and a long drooping last note, each one opening
// and closing a muted-horn filter.
Buffer death_2() {
    Rng rng(88);
    Buffer mix(static_cast<std::size_t>(to_samples(0.8)));
    const int notes[] = {67, 66, 65, 64};  // G4 F#4 F4 E4
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const double seconds = last ? 0.22 : 0.13;
        const double hz = midi_hz(notes[i]);
        Osc horn;
        Biquad mute;
        layer(mix, render(seconds, [&](double t) {
                  const double x = t / seconds;
                  const double bend = last ? glide(1.0, 0.84, x) * (1.0 + 0.025 * std::sin(kTwoPi * 9.0 * t)) : 1.0;
                  const double v = horn.soft_square(hz * bend, 2.0);
                  return mute.process(v, Kind::LowPass, 350.0 + 1300.0 * std::sin(kPi * x), 2.0) *
                         smooth_step(x / 0.08) * smooth_step((1.0 - x) / 0.3);
              }),
              0.14 * i, 0.7);
    }
    body_fall(mix, rng, 0.63);
    fade_edges(mix, 0.001, 0.03);
    return mix;
}

// A dizzy spin-down: a wobbling whistle that winds down, then the fall.
Buffer death_3() {
    Rng rng(99);
    Buffer mix(static_cast<std::size_t>(to_samples(0.8)));
    Osc whistle, octave;
    const double spin = 0.46;
    layer(mix, render(spin, [&](double t) {
              const double x = t / spin;
              const double hz = glide(900.0, 220.0, x) * (1.0 + 0.06 * std::sin(kTwoPi * 11.0 * t));
              const double v = whistle.triangle(hz) + 0.25 * octave.sine(hz * 2.0);
              return v * smooth_step(x / 0.04) * (1.0 - 0.6 * x) * smooth_step((1.0 - x) / 0.2);
          }),
          0.0, 0.6);
    body_fall(mix, rng, 0.5);
    fade_edges(mix, 0.001, 0.05);
    return mix;
}

Buffer shield() {
    Buffer mix(static_cast<std::size_t>(to_samples(0.5)));
    // "Vwoom": two slightly detuned rounded squares rising an octave through a resonant
    // low-pass that opens fast and settles back.
    Osc a, b;
    Biquad sweep;
    const double rise = 0.34;
    layer(mix, peak_normalized(render(rise, [&](double t) {
              const double x = t / rise;
              const double hz = glide(150.0, 300.0, smooth_step(x / 0.6));
              const double v = a.soft_square(hz, 4.0) + b.soft_square(hz * 1.007, 4.0);
              const double cutoff = x < 0.45 ? glide(300.0, 3500.0, x / 0.45) : glide(3500.0, 1200.0, (x - 0.45) / 0.55);
              return sweep.process(v, Kind::LowPass, cutoff, 4.0) * smooth_step(x / 0.15) * smooth_step((1.0 - x) / 0.6);
          })),
          0.0, 0.7);
    // The ring of the shield's rim, two close partials beating slowly.
    const Buffer ring = struck(1245.0, {{1.0, 1.0, 0.2}, {1.006, 0.8, 0.22}, {2.04, 0.35, 0.12},
                                        {2.87, 0.2, 0.08}, {3.9, 0.08, 0.05}},
                               0.42);
    layer(mix, peak_normalized(ring), 0.08, 0.55);
    with_room(mix, 0.15);
    fade_edges(mix, 0.001, 0.08);
    return mix;
}

}  // namespace sfx::cue
