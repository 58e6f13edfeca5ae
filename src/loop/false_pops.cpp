#include "false_pops.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "awa.h"
#include "play_rules.h"

namespace awacam {

namespace {

// A pixel's grain: log P(m > t) = GrainA - GrainB (t / s)^2, s the mean m where it lies.
// Fitted on a grey picture under temporal noise of every strength the health tests use,
// whose pixels are independent, so a bubble's square holds BubblePixels chances; GrainA a
// little above that fit (-2.0), so that the estimate holds on the test card and the
// photograph as well.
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
    for (int i = 0; i < 14; ++i) { // to a sixtieth of a level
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
    // Each step below visits every scale dozens of times: alike blocks count once.
    std::vector<double> means = blockMeans;
    std::sort(means.begin(), means.end());
    const double each = 1.0 / means.size();
    for (std::size_t i = 0; i < means.size();) {
        const double first = std::max(means[i], LeastMean);
        double sum = 0;
        std::size_t n = 0;
        for (; i < means.size() && std::max(means[i], LeastMean) <= first * 1.01; ++i, ++n)
            sum += std::max(means[i], LeastMean);
        FScales.push_back({sum / n, n * each});
    }
    const double model = Solve(
        [&](double t) {
            double share = 0;
            for (const auto& s : FScales)
                share += s.Share * PixelTail(t, s.Scale);
            return share;
        },
        TailShare);
    const double seen = LevelAt(histogram, TailShare);
    const double factor = std::max(seen, 0.5) / std::max(model, 0.5);
    for (auto& s : FScales)
        s.Scale *= factor;
}

double TFalsePops::PerMinute(int threshold) const {
    double bubble = 0; // the chance a bubble somewhere on the still parts pops on a tick
    for (const auto& s : FScales)
        bubble += s.Share * std::min(1.0, BubblePixels * PixelTail(threshold, s.Scale));
    return TicksPerMinute * TAwa::MostBubbles * bubble;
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
