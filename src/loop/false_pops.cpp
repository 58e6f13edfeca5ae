#include "false_pops.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "awa.h"
#include "play_rules.h"

namespace awacam {

namespace {

// A pixel's grain: log P(m > t) = GrainA - GrainB (t / s)^2, s the mean m where it lies,
// as measured on a grey picture under temporal noise at every strength the health tests
// use; its pixels are independent, so a bubble's square holds BubblePixels chances.
constexpr double GrainA = -1.75;
constexpr double GrainB = 0.54;
constexpr double BubblePixels = 32.0 * 32.0;
// The share of samples whose level sets the overall scale: the rarest that ten ticks of
// samples still count reliably.
constexpr double TailShare = 1e-3;
constexpr double TicksPerMinute = 60000.0 / TickPeriodMs;
// Smaller means are taken as this: a block of no noise at all still has the grain of the
// frame's own rounding.
constexpr double LeastMean = 0.3;

double PixelTail(double t, double scale) {
    const double x = t / scale;
    return std::exp(GrainA - GrainB * x * x);
}

// The level above which the share of samples lies, interpolated between whole levels on a
// log scale.
double LevelAt(const std::array<std::uint32_t, 256>& histogram, double share) {
    const double total = std::accumulate(histogram.begin(), histogram.end(), 0.0);
    double above = total, previous = 1;
    for (int v = 0; v < 256; ++v) {
        above -= histogram[v];
        const double s = above / total;
        if (s <= share) {
            if (v == 0)
                return 0;
            return v - 1 + std::log(previous / share) / std::log(previous / std::max(s, 1e-12));
        }
        previous = s;
    }
    return 255;
}

// Where a falling function of the level meets the target, by halving.
template <typename TF> double Solve(TF falling, double target) {
    double lo = 0, hi = 255;
    for (int i = 0; i < 24; ++i) {
        const double mid = (lo + hi) / 2;
        (falling(mid) > target ? lo : hi) = mid;
    }
    return hi;
}

} // namespace

TFalsePops::TFalsePops(const std::array<std::uint32_t, 256>& histogram,
                       const std::vector<double>& blockMeans) {
    if (blockMeans.empty())
        return;
    FScales.reserve(blockMeans.size());
    for (double mean : blockMeans)
        FScales.push_back(std::max(mean, LeastMean));
    const double model = Solve(
        [&](double t) {
            double sum = 0;
            for (double s : FScales)
                sum += PixelTail(t, s);
            return sum / FScales.size();
        },
        TailShare);
    const double seen = LevelAt(histogram, TailShare);
    const double factor = std::max(seen, 0.5) / std::max(model, 0.5);
    for (double& s : FScales)
        s *= factor;
}

double TFalsePops::PerMinute(int threshold) const {
    if (FScales.empty())
        return 0;
    double bubble = 0; // the chance a bubble somewhere on the still parts pops on a tick
    for (double s : FScales)
        bubble += std::min(1.0, BubblePixels * PixelTail(threshold, s));
    return TicksPerMinute * TAwa::MostBubbles * bubble / FScales.size();
}

int TFalsePops::QuietThreshold() const {
    int lo = 0, hi = 255; // PerMinute falls as the threshold rises
    if (PerMinute(hi) >= 1)
        return hi;
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (PerMinute(mid) < 1)
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

} // namespace awacam
