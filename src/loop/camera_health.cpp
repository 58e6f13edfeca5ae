#include "camera_health.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "false_pops.h"
#include "field.h"

namespace awacam {

namespace {

// One pixel in 4 x 32: enough for a picture's figures at a small part of the tick's cost.
constexpr int StepX = 4, StepY = 32;
constexpr int Columns = FieldWidth / StepX, Rows = FieldHeight / StepY;
// Still parts are judged by 32 x 32 blocks, a bubble's size: 8 samples on one row each.
constexpr int BlockX = 32 / StepX, BlockY = 32 / StepY;
constexpr int BlockColumns = Columns / BlockX, BlockRows = Rows / BlockY;
constexpr int Blocks = BlockColumns * BlockRows;

// Below this mean the picture is too dark for motion to show well; below the lower one,
// and nearly uniform, the lens looks covered.
constexpr int DarkBelow = 40;
constexpr int CoveredBelow = 12;
constexpr int CoveredSpreadBelow = 8;
// This share of the picture changing from one frame to the next is a big change; ordinary
// footage stays far below it.
constexpr int BigChangeFrom = 600;
// The noise level a tester reads is the still parts' three-frame difference exceeded by
// this share of them.
constexpr double NoiseShare = 1e-3;
// After an offer was taken, the noisy hint comes back only where the quiet threshold lies
// this far above it.
constexpr int OfferGap = 3;
// The noise is taken only when this share of the picture is still.
constexpr int StillFrom = 250;

// What one tick's samples show.
struct TSampled {
    // Per sample, where the three-frame rule sees motion at any threshold below it: the
    // smaller of the two differences. Its spread on still parts is the camera's noise.
    std::array<std::uint8_t, Columns * Rows> m;
    std::array<int, Blocks> blockMax{}; // per block, its largest m
    std::uint64_t brightness = 0, brightness2 = 0;
    int changed = 0, marked = 0;
};

// The difference of F1 and F2 is the last tick's of F0 and F1, kept in lastDiff, so the
// oldest frame, which the tick itself no longer reads, stays out of the cache; and the mask
// marks exactly where m exceeds the threshold, so it need not be read either.
TSampled Sample(const TCameraHealth::TSamples& samples, int threshold,
                std::array<std::uint8_t, Columns * Rows>& lastDiff) {
    TSampled s;
    const auto& f0 = samples.Current();
    const auto& f1 = samples.Previous();
    for (int r = 0; r < Rows; ++r) {
        const std::size_t at = static_cast<std::size_t>(r) * Columns;
        const std::uint8_t *b0 = f0[0].data() + at, *g0 = f0[1].data() + at,
                           *r0 = f0[2].data() + at;
        const std::uint8_t *b1 = f1[0].data() + at, *g1 = f1[1].data() + at,
                           *r1 = f1[2].data() + at;
        std::uint8_t* last = lastDiff.data() + at;
        std::uint8_t* mr = s.m.data() + at;
        // Counted in locals: the byte stores below could alias the struct's own counters,
        // which would keep the loop from being vectorised.
        unsigned rowLuma = 0, rowLuma2 = 0;
        int changed = 0, marked = 0;
        for (int col = 0; col < Columns; ++col) {
            const unsigned luma = (29u * b0[col] + 150u * g0[col] + 77u * r0[col]) >> 8;
            rowLuma += luma;
            rowLuma2 += luma * luma;
            const int db = std::abs(b0[col] - b1[col]), dg = std::abs(g0[col] - g1[col]),
                      dr = std::abs(r0[col] - r1[col]);
            const int d01 = std::max(std::max(db, dg), dr);
            changed += d01 > threshold;
            const int v = std::min<int>(d01, last[col]);
            marked += v > threshold; // the mask's own rule
            last[col] = static_cast<std::uint8_t>(d01);
            mr[col] = static_cast<std::uint8_t>(v);
        }
        int* maxima = s.blockMax.data() + (r / BlockY) * BlockColumns;
        for (int bx = 0; bx < BlockColumns; ++bx)
            maxima[bx] = std::max<int>(maxima[bx],
                                       *std::max_element(mr + bx * BlockX, mr + (bx + 1) * BlockX));
        s.changed += changed;
        s.marked += marked;
        s.brightness += rowLuma;
        s.brightness2 += rowLuma2;
    }
    return s;
}

void SetPictureFigures(const TSampled& s, THealthFigures& f) {
    constexpr int Samples = Columns * Rows;
    const double mean = static_cast<double>(s.brightness) / Samples;
    f.Brightness = static_cast<int>(std::lround(mean));
    f.Spread = static_cast<int>(std::lround(
        std::sqrt(std::max(0.0, static_cast<double>(s.brightness2) / Samples - mean * mean))));
    f.Changed = s.changed * 1000 / Samples;
    f.Marked = s.marked * 1000 / Samples;
}

// A moving block's largest difference stands far above the typical block's, which noise
// alone sets; moving blocks and their neighbours (a moving edge spills over) are left out
// of the noise.
std::array<bool, Blocks> StillBlocks(const std::array<int, Blocks>& blockMax) {
    std::array<int, Blocks> sorted = blockMax;
    std::nth_element(sorted.begin(), sorted.begin() + Blocks / 2, sorted.end());
    const int moveAbove = 2 * sorted[Blocks / 2] + 10;
    std::array<bool, Blocks> still;
    still.fill(true);
    for (int by = 0; by < BlockRows; ++by)
        for (int bx = 0; bx < BlockColumns; ++bx) {
            if (blockMax[by * BlockColumns + bx] <= moveAbove)
                continue;
            for (int ny = std::max(by - 1, 0); ny <= std::min(by + 1, BlockRows - 1); ++ny)
                for (int nx = std::max(bx - 1, 0); nx <= std::min(bx + 1, BlockColumns - 1); ++nx)
                    still[ny * BlockColumns + nx] = false;
        }
    return still;
}

// How often each m comes on the still blocks.
std::array<std::uint32_t, 256> StillHistogram(const TSampled& s,
                                              const std::array<bool, Blocks>& still) {
    // Four histograms side by side: noise puts runs of samples into one bin, and one
    // counter would make each increment wait for the one before.
    std::array<std::array<std::uint32_t, 256>, 4> part{};
    for (int r = 0; r < Rows; ++r) {
        const std::uint8_t* mr = s.m.data() + r * Columns;
        const bool* sr = still.data() + (r / BlockY) * BlockColumns;
        for (int col = 0; col < Columns; ++col)
            part[col & 3][mr[col]] += sr[col / BlockX];
    }
    std::array<std::uint32_t, 256> hist;
    for (int i = 0; i < 256; ++i)
        hist[i] = part[0][i] + part[1][i] + part[2][i] + part[3][i];
    return hist;
}

// The sum of m on each still block.
std::array<std::uint16_t, Blocks> StillBlockSums(const TSampled& s,
                                                 const std::array<bool, Blocks>& still) {
    std::array<std::uint16_t, Blocks> sums{};
    for (int r = 0; r < Rows; ++r) {
        const std::uint8_t* mr = s.m.data() + r * Columns;
        const int row = (r / BlockY) * BlockColumns;
        for (int bx = 0; bx < BlockColumns; ++bx) {
            // A block's samples summed apart from the sums, which their bytes could alias.
            unsigned sum = 0;
            for (int i = 0; i < BlockX; ++i)
                sum += mr[bx * BlockX + i];
            sums[row + bx] += still[row + bx] ? sum : 0;
        }
    }
    return sums;
}

} // namespace

void TCameraHealth::TLevel::Tick(bool holds) {
    Level = std::clamp(Level + (holds ? 1 : -1), 0, HoldTicks);
    if (Level == HoldTicks)
        Raised = true;
    else if (Level == 0)
        Raised = false;
}

void TCameraHealth::TSamples::Take(int y, const std::uint8_t* f0, const std::uint8_t* f1) {
    if (y % StepY != StepY / 2)
        return;
    const std::size_t at = static_cast<std::size_t>(y / StepY) * Columns;
    for (int col = 0; col < Columns; ++col) {
        const int o = 3 * (col * StepX + StepX / 2);
        for (int c = 0; c < 3; ++c) {
            FF0[c][at + col] = f0[o + c];
            FF1[c][at + col] = f1[o + c];
        }
    }
}

void TCameraHealth::Watch(const TSamples& samples, int threshold, bool popped) {
    static_assert(Columns * Rows == Samples && ::awacam::Blocks == Blocks);
    Measure(samples, threshold);
    Rate(threshold, popped);
}

void TCameraHealth::Measure(const TSamples& samples, int threshold) {
    const TSampled s = Sample(samples, threshold, FLastDiff);
    SetPictureFigures(s, FFigures);
    const std::array<bool, Blocks> still = StillBlocks(s.blockMax);
    FFigures.Still = static_cast<int>(std::count(still.begin(), still.end(), true)) * 1000 / Blocks;

    // A big change is often the camera's exposure settling over a few frames: the noise is
    // not taken from this tick nor the next two.
    if (FFigures.Changed >= BigChangeFrom)
        FAfterChange = 3;
    const bool takeNoise = FAfterChange == 0 && FFigures.Still >= StillFrom;
    FAfterChange = std::max(FAfterChange - 1, 0);
    if (takeNoise)
        RememberNoise(StillHistogram(s, still), StillBlockSums(s, still), still);
    else
        RememberNoise({}, {}, {});
    MeasureNoise(threshold);
}

void TCameraHealth::RememberNoise(const THistogram& hist, const TBlockSums& sums,
                                  const std::array<bool, Blocks>& taken) {
    auto& oldest = FHistory[FNext];
    for (int i = 0; i < 256; ++i)
        FSum[i] = FSum[i] - oldest[i] + hist[i];
    oldest = hist;
    constexpr int PerBlock = BlockX * BlockY;
    for (int b = 0; b < Blocks; ++b) {
        FBlockSum[b] = FBlockSum[b] - FBlockHistory[FNext][b] + sums[b];
        FBlockSamples[b] = static_cast<std::uint16_t>(
            FBlockSamples[b] - (FBlockTaken[FNext][b] ? PerBlock : 0) + (taken[b] ? PerBlock : 0));
    }
    FBlockHistory[FNext] = sums;
    FBlockTaken[FNext] = taken;
    FNext = (FNext + 1) % NoiseTicks;
}

void TCameraHealth::MeasureNoise(int threshold) {
    std::uint64_t total = 0;
    for (auto n : FSum)
        total += n;
    // Too few still samples for the share to mean anything: the noise is not known.
    FNoiseKnown = total * NoiseShare >= 10;
    std::uint64_t above = 0;
    int level = 255;
    while (level > 0 && above + FSum[level] <= total * NoiseShare)
        above += FSum[level--];
    FFigures.Noise = FNoiseKnown ? level : 0;
    std::vector<double> means;
    if (FNoiseKnown)
        for (int b = 0; b < Blocks; ++b)
            if (FBlockSamples[b] > 0)
                means.push_back(static_cast<double>(FBlockSum[b]) / FBlockSamples[b]);
    const TFalsePops pops(FSum, means);
    FFigures.FalsePops = static_cast<int>(std::lround(std::min(pops.PerMinute(threshold), 9999.0)));
    FFigures.Suggested = FNoiseKnown ? pops.QuietThreshold() : 0;
}

void TCameraHealth::Rate(int threshold, bool popped) {
    const auto& f = FFigures;
    const bool covered = f.Brightness < CoveredBelow && f.Spread < CoveredSpreadBelow;
    FCovered.Tick(covered);
    FDark.Tick(!covered && f.Brightness < DarkBelow);
    // Told only where the noise would pop about one bubble a minute or more at this
    // threshold; after an offer was taken, only where it is plainly more, so that the
    // estimate's own wander never brings the hint back.
    const bool offered = FNoisy.Raised && FOffer <= ThresholdMax;
    const bool noisy =
        FNoiseKnown && f.Suggested >= threshold + (threshold == FTaken ? OfferGap : 1);
    FNoisy.Tick(noisy);
    // Once the threshold reaches an offer that quiets the noise (the player took it), the
    // hint has done its work.
    if (offered && threshold >= FOffer) {
        FNoisy = TLevel{};
        FTaken = threshold;
    }
    // The offer is the mean quiet threshold of the last seconds' noisy ticks: one tick's
    // estimate wanders by a few steps, and one of a picture turning clean says nothing of
    // what would quiet the noise. The shown offer follows it only where it moved by two,
    // so that the number the player reads holds still.
    FRecent[FRecentNext] = noisy ? f.Suggested : -1;
    FRecentNext = (FRecentNext + 1) % OfferTicks;
    int known = 0, sum = 0;
    for (int q : FRecent)
        if (q >= 0) {
            ++known;
            sum += q;
        }
    const int mean = known ? (sum + known / 2) / known : 0;
    if (!FNoisy.Raised || !known)
        FOffer = 0;
    else if (FOffer == 0 || std::abs(mean - FOffer) >= 2)
        FOffer = mean;

    // Told at its first tick, for a while, however long the change lasts. It speaks of
    // popped bubbles once one popped on a tick whose mask held the change in both of its
    // differences; a change made at once is in neither.
    const bool bigChange = f.Changed >= BigChangeFrom;
    if (bigChange && !FWasChanged) {
        FBigChangeLeft = BigChangeTicks;
        FChangePopped = false;
    }
    FChangePopped = FChangePopped || (popped && bigChange && FWasChanged);
    FWasChanged = bigChange;
    if (FBigChangeLeft > 0) {
        --FBigChangeLeft;
        FHint = FChangePopped ? THealthHint::BigChangePopped : THealthHint::BigChange;
    } else if (FCovered.Raised)
        FHint = THealthHint::Covered;
    else if (FDark.Raised)
        FHint = THealthHint::Dark;
    else if (FNoisy.Raised)
        FHint = FOffer > ThresholdMax ? THealthHint::TooNoisy : THealthHint::Noisy;
    else
        FHint = THealthHint::None;
}

} // namespace awacam
