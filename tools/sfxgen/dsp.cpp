#include "dsp.hpp"

#include <algorithm>

namespace sfx {

namespace {
// Comb and all-pass lengths in samples, chosen mutually prime so the echoes never line up.
constexpr int kCombLengths[] = {557, 593, 641, 677, 709, 743, 779, 811};
constexpr int kAllpassLengths[] = {277, 219, 169, 113};
}  // namespace

Reverb::Reverb(double size, double damping) : feedback_(size), damping_(damping) {
    for (int n : kCombLengths) combs_.push_back(Line{std::vector<double>(static_cast<std::size_t>(n)), 0, 0.0});
    for (int n : kAllpassLengths) allpasses_.push_back(Line{std::vector<double>(static_cast<std::size_t>(n)), 0, 0.0});
}

double Reverb::process(double x) {
    double out = 0.0;
    for (Line& c : combs_) {
        const double delayed = c.data[c.pos];
        c.store = delayed * (1.0 - damping_) + c.store * damping_;
        c.data[c.pos] = x + c.store * feedback_;
        c.pos = (c.pos + 1) % c.data.size();
        out += delayed;
    }
    out /= static_cast<double>(combs_.size());
    for (Line& a : allpasses_) {
        const double delayed = a.data[a.pos];
        a.data[a.pos] = out + delayed * 0.5;
        a.pos = (a.pos + 1) % a.data.size();
        out = delayed - out;
    }
    return out;
}

Echo::Echo(double seconds, double feedback, double tone_hz)
    : line_(static_cast<std::size_t>(std::max(1, to_samples(seconds)))), feedback_(feedback), tone_hz_(tone_hz) {}

double Echo::process(double x) {
    const double delayed = line_[pos_];
    line_[pos_] = x + tone_.lowpass(delayed, tone_hz_) * feedback_;
    pos_ = (pos_ + 1) % line_.size();
    return delayed;
}

double peak(const Buffer& b) {
    double p = 0.0;
    for (double x : b) p = std::max(p, std::abs(x));
    return p;
}

double rms(const Buffer& b) {
    if (b.empty()) return 0.0;
    double sum = 0.0;
    for (double x : b) sum += x * x;
    return std::sqrt(sum / static_cast<double>(b.size()));
}

void scale(Buffer& b, double gain) {
    for (double& x : b) x *= gain;
}

void mix_into(Buffer& mix, const Buffer& voice, double start_seconds, double gain) {
    const int start = to_samples(start_seconds);
    for (std::size_t i = 0; i < voice.size(); ++i) {
        const long at = start + static_cast<long>(i);
        if (at < 0) continue;
        if (at >= static_cast<long>(mix.size())) break;
        mix[static_cast<std::size_t>(at)] += voice[i] * gain;
    }
}

void fade_edges(Buffer& b, double in_seconds, double out_seconds) {
    if (b.empty()) return;
    const std::size_t n = b.size();
    const std::size_t fade_in = std::min(n, static_cast<std::size_t>(std::max(1, to_samples(in_seconds))));
    const std::size_t fade_out = std::min(n, static_cast<std::size_t>(std::max(1, to_samples(out_seconds))));
    for (std::size_t i = 0; i < fade_in; ++i) b[i] *= smooth_step(static_cast<double>(i) / static_cast<double>(fade_in));
    for (std::size_t i = 0; i < fade_out; ++i) b[n - 1 - i] *= smooth_step(static_cast<double>(i) / static_cast<double>(fade_out));
}

void limit(Buffer& b, double ceiling, double window_seconds, bool circular) {
    const long n = static_cast<long>(b.size());
    if (n == 0) return;
    const long w = std::max(1, to_samples(window_seconds));
    // Position inside the buffer: wrapped around a loop, or held at the edges of a one-shot.
    const auto index = [&](long i) {
        return static_cast<std::size_t>(circular ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1));
    };
    // How far each sample must come down (1 - gain), widened to the strongest need nearby.
    Buffer cut(b.size(), 0.0);
    for (long k = 0; k < n; ++k) {
        const double a = std::abs(b[static_cast<std::size_t>(k)]);
        if (a <= ceiling) continue;
        for (long j = k - w; j <= k + w; ++j) {
            if (!circular && (j < 0 || j >= n)) continue;
            double& c = cut[index(j)];
            c = std::max(c, 1.0 - ceiling / a);
        }
    }
    // Smoothed by a moving average just as wide: every sample under the average already carries
    // the need of the centre, so no peak gets through. Away from peaks the gain is exactly 1.
    double sum = 0.0;
    long busy = 0;  // samples with some cut inside the window
    for (long j = -w; j <= w; ++j) {
        sum += cut[index(j)];
        busy += cut[index(j)] > 0.0;
    }
    for (long i = 0; i < n; ++i) {
        if (busy > 0) b[static_cast<std::size_t>(i)] *= 1.0 - sum / static_cast<double>(2 * w + 1);
        const double in = cut[index(i + w + 1)], out = cut[index(i - w)];
        sum += in - out;
        busy += (in > 0.0) - (out > 0.0);
        if (busy == 0) sum = 0.0;
    }
}

}  // namespace sfx
