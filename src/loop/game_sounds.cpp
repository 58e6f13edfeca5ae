#include "game_sounds.h"

#include <cmath>
#include <numbers>

namespace awacam {

namespace {

constexpr double Tau = 2 * std::numbers::pi;

// One voice: a tone sweeping from f0 to f1 Hz over its length, at its peak from the first
// millisecond on, so that the sound starts at once, and fading as exp(-t / decay).
struct TVoice {
    double start; // seconds into the sound
    double length;
    double f0, f1;
    double peak; // of full scale
    double decay;
};

void Mix(std::vector<double>& out, const TVoice& v) {
    const int first = static_cast<int>(v.start * SoundRate);
    const int count = static_cast<int>(v.length * SoundRate);
    double phase = 0;
    for (int i = 0; i < count && first + i < static_cast<int>(out.size()); ++i) {
        const double t = static_cast<double>(i) / SoundRate;
        const double f = v.f0 + (v.f1 - v.f0) * t / v.length;
        phase += Tau * f / SoundRate;
        const double attack = std::fmin(1.0, t / 0.001);
        // The last 5 ms fade to nothing, so that no voice ends in a click.
        const double release = std::fmin(1.0, (v.length - t) / 0.005);
        out[first + i] += v.peak * attack * release * std::exp(-t / v.decay) * std::sin(phase);
    }
}

std::vector<std::int16_t> Render(double length, std::initializer_list<TVoice> voices) {
    std::vector<double> mix(static_cast<std::size_t>(length * SoundRate), 0.0);
    for (const TVoice& v : voices)
        Mix(mix, v);
    std::vector<std::int16_t> out(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i)
        out[i] =
            static_cast<std::int16_t>(std::lround(std::fmax(-1.0, std::fmin(1.0, mix[i])) * 32767));
    return out;
}

} // namespace

std::vector<std::int16_t> SoundSamples(TSound sound) {
    switch (sound) {
    case TSound::Pop: // a short bright blip rising, as a bubble's skin snaps
        return Render(0.07,
                      {{0, 0.07, 900, 2200, 0.55, 0.018}, {0, 0.03, 2600, 3400, 0.15, 0.006}});
    case TSound::Lost: // softer and falling: a bubble that sank away
        return Render(0.26, {{0, 0.26, 520, 300, 0.22, 0.09}});
    case TSound::End: // three rising notes and a held fourth
        return Render(0.75, {{0.00, 0.16, 523.3, 523.3, 0.3, 0.08},
                             {0.13, 0.16, 659.3, 659.3, 0.3, 0.08},
                             {0.26, 0.16, 784.0, 784.0, 0.3, 0.08},
                             {0.39, 0.36, 1046.5, 1046.5, 0.3, 0.14}});
    }
    return {};
}

} // namespace awacam
