#include "camera_health.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "field.h"

namespace awacam {

namespace {

// One pixel in 8 x 16: enough for a picture's figures at a small part of the tick's cost,
// which is the cache lines the sampled rows bring in.
constexpr int StepX = 4, StepY = 32;
constexpr int Columns = FieldWidth / StepX, Rows = FieldHeight / StepY;
// Still parts are judged by 32 x 32 blocks, a bubble's size: 4 x 2 samples each.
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
// The noise level is the still parts' three-frame difference exceeded by this share of
// them; the quiet threshold lies Gain times above it plus Margin, which the measurement on
// noisy footage gives for no false pop in a minute of play (see the health tests).
constexpr double NoiseShare = 1e-3;
constexpr double Gain = 2.0;
constexpr int Margin = 10;
// The noisy hint comes only when its offer is this far above the threshold, so that the
// offer's own wander never brings it back after the press.
constexpr int OfferGap = 3;
// The noise is taken only when this share of the picture is still.
constexpr int StillFrom = 250;

int MaxChannelDiff(const std::uint8_t* a, const std::uint8_t* b) {
    return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

} // namespace

void TCameraHealth::TLevel::Tick(bool holds) {
    Level = std::clamp(Level + (holds ? 1 : -1), 0, HoldTicks);
    if (Level == HoldTicks)
        Raised = true;
    else if (Level == 0)
        Raised = false;
}

void TCameraHealth::Watch(const TBitmap& F0, const TBitmap& F1, int threshold) {
    static_assert(Columns * Rows == Samples);
    if (F0.Width() != FieldWidth || F0.Height() != FieldHeight)
        return;
    Measure(F0, F1, threshold);
    Rate(threshold);
}

void TCameraHealth::Measure(const TBitmap& F0, const TBitmap& F1, int threshold) {
    // m: where the three-frame rule sees motion at any threshold below it, the smaller of
    // the two differences. Its spread on still parts is the camera's noise. The difference
    // of F1 and F2 is the last tick's of F0 and F1, kept, so the oldest frame, which the
    // tick itself no longer reads, stays out of the cache; and the mask marks exactly where
    // m exceeds the threshold, so it need not be read either.
    std::array<std::uint8_t, Samples> m;
    std::array<int, Blocks> blockMax{};
    std::uint64_t brightness = 0, brightness2 = 0;
    int changed = 0, marked = 0;
    for (int r = 0; r < Rows; ++r) {
        const int y = r * StepY + StepY / 2;
        const std::uint8_t* a = F0.ScanLine(y);
        const std::uint8_t* b = F1.ScanLine(y);
        std::uint8_t* last = FLastDiff.data() + r * Columns;
        std::uint8_t* mr = m.data() + r * Columns;
        int* maxima = blockMax.data() + (r / BlockY) * BlockColumns;
        unsigned rowLuma = 0, rowLuma2 = 0;
        for (int bx = 0; bx < BlockColumns; ++bx) {
            int top = 0; // kept in a register: the block's samples follow one another
            for (int col = bx * BlockX; col < (bx + 1) * BlockX; ++col) {
                const int o = 3 * (col * StepX + StepX / 2);
                const unsigned luma = (29u * a[o] + 150u * a[o + 1] + 77u * a[o + 2]) >> 8;
                rowLuma += luma;
                rowLuma2 += luma * luma;
                const int d01 = MaxChannelDiff(a + o, b + o);
                changed += d01 > threshold;
                const int v = std::min<int>(d01, last[col]);
                marked += v > threshold; // the mask's own rule
                last[col] = static_cast<std::uint8_t>(d01);
                mr[col] = static_cast<std::uint8_t>(v);
                top = std::max(top, v);
            }
            maxima[bx] = std::max(maxima[bx], top);
        }
        brightness += rowLuma;
        brightness2 += rowLuma2;
    }
    const double mean = static_cast<double>(brightness) / Samples;
    FFigures.Brightness = static_cast<int>(std::lround(mean));
    FFigures.Spread = static_cast<int>(std::lround(
        std::sqrt(std::max(0.0, static_cast<double>(brightness2) / Samples - mean * mean))));
    FFigures.Changed = changed * 1000 / Samples;
    FFigures.Marked = marked * 1000 / Samples;

    // A moving block's largest difference stands far above the typical block's, which
    // noise alone sets; moving blocks and their neighbours (a moving edge spills over) are
    // left out of the noise.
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

    // A big change fills this tick's differences and the next two ticks' as well.
    const bool bigChange = FFigures.Changed >= BigChangeFrom;
    if (bigChange)
        FAfterChange = 3;
    auto& hist = FHistory[FNext];
    for (int i = 0; i < 256; ++i)
        FSum[i] -= hist[i];
    hist.fill(0);
    const int stillBlocks = static_cast<int>(std::count(still.begin(), still.end(), true));
    FFigures.Still = stillBlocks * 1000 / Blocks;
    if (FAfterChange == 0 && FFigures.Still >= StillFrom) {
        // Four histograms side by side: noise puts runs of samples into one bin, and one
        // counter would make each increment wait for the one before.
        std::array<std::array<std::uint32_t, 256>, 4> part{};
        for (int r = 0; r < Rows; ++r) {
            const std::uint8_t* mr = m.data() + r * Columns;
            const bool* sr = still.data() + (r / BlockY) * BlockColumns;
            for (int col = 0; col < Columns; ++col)
                part[col & 3][mr[col]] += sr[col / BlockX];
        }
        for (int i = 0; i < 256; ++i)
            hist[i] = part[0][i] + part[1][i] + part[2][i] + part[3][i];
    }
    FAfterChange = std::max(FAfterChange - 1, 0);
    for (int i = 0; i < 256; ++i)
        FSum[i] += hist[i];
    FNext = (FNext + 1) % NoiseTicks;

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
    FFigures.Suggested = std::clamp(static_cast<int>(std::ceil(Gain * FFigures.Noise)) + Margin,
                                    MinThreshold, MaxThreshold);
}

void TCameraHealth::Rate(int threshold) {
    const auto& f = FFigures;
    const bool covered = f.Brightness < CoveredBelow && f.Spread < CoveredSpreadBelow;
    FCovered.Tick(covered);
    FDark.Tick(!covered && f.Brightness < DarkBelow);
    const bool offered = FNoisy.Raised;
    FNoisy.Tick(FNoiseKnown && f.Suggested >= threshold + OfferGap);
    // Once the threshold reaches the offer (the player took it), the hint has done its work.
    if (offered && threshold >= FOffer)
        FNoisy = TLevel{};
    // The offer is the highest suggestion of the last few seconds: one tick's estimate
    // wanders by a few steps, and a step too low lets a bubble pop now and then.
    FRecent[FRecentNext] = f.Suggested;
    FRecentNext = (FRecentNext + 1) % HoldTicks;
    FOffer = FNoisy.Raised ? *std::max_element(FRecent.begin(), FRecent.end()) : 0;

    // Told at its first tick, for a while, however long the change lasts.
    const bool bigChange = f.Changed >= BigChangeFrom;
    if (bigChange && !FWasChanged)
        FBigChangeLeft = BigChangeTicks;
    FWasChanged = bigChange;
    if (FBigChangeLeft > 0) {
        --FBigChangeLeft;
        FHint = THealthHint::BigChange;
    } else if (FCovered.Raised)
        FHint = THealthHint::Covered;
    else if (FDark.Raised)
        FHint = THealthHint::Dark;
    else if (FNoisy.Raised)
        FHint = THealthHint::Noisy;
    else
        FHint = THealthHint::None;
}

} // namespace awacam
