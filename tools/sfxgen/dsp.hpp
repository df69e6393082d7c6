// Building blocks of the sound generator: oscillators, envelopes, filters and a couple of
// effects. Everything runs at one fixed sample rate on plain double buffers, and nothing here
// depends on time or on the standard random engines, so every render is byte-identical.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sfx {

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

using Buffer = std::vector<double>;

inline int to_samples(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }
inline double to_seconds(std::size_t samples) { return static_cast<double>(samples) / kSampleRate; }
inline double midi_hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double db_gain(double db) { return std::pow(10.0, db / 20.0); }
inline double clamp01(double x) { return x < 0.0 ? 0.0 : (x > 1.0 ? 1.0 : x); }
inline double lerp(double a, double b, double x) { return a + (b - a) * clamp01(x); }
// Exponential glide from a to b while x runs 0..1: pitch and cutoff sweeps sound even this way.
inline double glide(double a, double b, double x) { return a * std::pow(b / a, clamp01(x)); }
// 0..1 with zero slope at both ends (raised cosine): click-free fades and attacks.
inline double smooth_step(double x) { return 0.5 - 0.5 * std::cos(kPi * clamp01(x)); }

// Small xorshift generator; each sound owns one with a fixed seed.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : state_(scramble(seed)) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    double uniform() { return next() / 4294967296.0; }                      // [0, 1)
    double bipolar() { return 2.0 * uniform() - 1.0; }                      // [-1, 1)
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    // Spreads nearby seeds (1, 2, 3...) far apart; never returns the stuck state zero.
    static std::uint32_t scramble(std::uint32_t x) {
        x ^= x >> 16;
        x *= 0x7FEB352Du;
        x ^= x >> 15;
        x *= 0x846CA68Bu;
        x ^= x >> 16;
        return x != 0 ? x : 0x9E3779B9u;
    }
    std::uint32_t state_;
};

// Phase-accumulating oscillator. The frequency may change on every sample (sweeps, vibrato)
// without jumps in the waveform. All shapes start at zero and rise, like a sine.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    double sine(double hz) { return step(hz, std::sin(kTwoPi * phase_)); }
    double triangle(double hz) {
        const double p = phase_ + 0.25 - std::floor(phase_ + 0.25);
        return step(hz, 1.0 - 4.0 * std::abs(p - 0.5));
    }
    // A square with rounded edges: hardness 1 is nearly a sine, 4 is close to a real square
    // but still without the buzzy top harmonics of a hard edge.
    double soft_square(double hz, double hardness) {
        return step(hz, std::tanh(hardness * std::sin(kTwoPi * phase_)) / std::tanh(hardness));
    }
    double phase() const { return phase_; }

private:
    double step(double hz, double value) {
        phase_ += hz / kSampleRate;
        phase_ -= std::floor(phase_);
        return value;
    }
    double phase_;
};

// Attack-decay-sustain-release. `gate` is how long the note is held; the release starts there
// and lands exactly on zero, so a note never ends in a click.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;     // time constant of the fall towards the sustain level
    double sustain = 0.7;
    double release = 0.05;

    double held(double t) const {
        if (t < attack) return smooth_step(t / attack);
        return sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
    }
    double at(double t, double gate) const {
        if (t <= 0.0) return 0.0;
        if (t < gate) return held(t);
        const double x = (t - gate) / release;
        if (x >= 1.0) return 0.0;
        return held(gate) * (1.0 - x) * (1.0 - x);
    }
    double length(double gate) const { return gate + release; }
};

// Percussive envelope: a short smooth attack, then an exponential decay (time constant).
inline double perc(double t, double attack, double decay) {
    if (t <= 0.0) return 0.0;
    if (t < attack) return smooth_step(t / attack);
    return std::exp(-(t - attack) / decay);
}

// One-pole smoother: 6 dB per octave, cheap enough to retune on every sample.
class OnePole {
public:
    double lowpass(double x, double cutoff_hz) {
        const double a = 1.0 - std::exp(-kTwoPi * cutoff_hz / kSampleRate);
        y_ += a * (x - y_);
        return y_;
    }
    double highpass(double x, double cutoff_hz) { return x - lowpass(x, cutoff_hz); }

private:
    double y_ = 0.0;
};

// Second-order filter (the usual cookbook shapes), transposed direct form II.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Kind kind, double hz, double q) { set(kind, hz, q); }

    void set(Kind kind, double hz, double q) {
        hz = std::fmin(std::fmax(hz, 10.0), 0.45 * kSampleRate);
        const double w = kTwoPi * hz / kSampleRate;
        const double cw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (kind) {
        case Kind::LowPass:
            b0_ = b2_ = (1.0 - cw) / 2.0 / a0;
            b1_ = (1.0 - cw) / a0;
            break;
        case Kind::HighPass:
            b0_ = b2_ = (1.0 + cw) / 2.0 / a0;
            b1_ = -(1.0 + cw) / a0;
            break;
        case Kind::BandPass:  // 0 dB at the centre
            b0_ = alpha / a0;
            b1_ = 0.0;
            b2_ = -alpha / a0;
            break;
        }
        a1_ = -2.0 * cw / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }
    double process(double x, Kind kind, double hz, double q) {
        set(kind, hz, q);
        return process(x);
    }

private:
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
};

// Small room reverb: parallel damped combs into series all-passes. Returns only the wet signal.
class Reverb {
public:
    explicit Reverb(double size = 0.82, double damping = 0.3);
    double process(double x);

private:
    struct Line {
        std::vector<double> data;
        std::size_t pos = 0;
        double store = 0.0;
    };
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
    double feedback_;
    double damping_;
};

// Feedback delay with a darkening repeat; returns only the echoes.
class Echo {
public:
    Echo(double seconds, double feedback, double tone_hz);
    double process(double x);

private:
    std::vector<double> line_;
    std::size_t pos_ = 0;
    double feedback_;
    double tone_hz_;
    OnePole tone_;
};

// Buffer helpers.
double peak(const Buffer& b);
double rms(const Buffer& b);
void scale(Buffer& b, double gain);
// Adds `voice` into `mix` from `start_seconds` on, scaled by `gain`; whatever overhangs the end is dropped.
void mix_into(Buffer& mix, const Buffer& voice, double start_seconds, double gain = 1.0);
// Smooth fade from and to silence at both ends; the first and last samples become exactly zero.
void fade_edges(Buffer& b, double in_seconds, double out_seconds);
// Look-ahead soft limiter: around every peak above `ceiling` the gain dips smoothly (over about
// `window_seconds` each side) instead of the waveform being bent, so it adds no harsh harmonics.
// With `circular` the buffer is treated as a loop and the gain curve wraps with it.
void limit(Buffer& b, double ceiling, double window_seconds, bool circular);

// Renders `seconds` of audio by calling `sample(t)` once per sample, in time order, so the
// callable may keep oscillator and filter state.
template <class F>
Buffer render(double seconds, F&& sample) {
    Buffer out(static_cast<std::size_t>(to_samples(seconds)));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(to_seconds(i));
    return out;
}

}  // namespace sfx
