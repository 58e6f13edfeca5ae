#pragma once

#include <array>
#include <cstdint>

#include "play_rules.h"

namespace awacam {

// What the player is told about the picture: at most one thing at a time.
enum class THealthHint {
    None,
    Dark,            // too dark to see motion well
    Covered,         // almost uniform and black: the lens looks covered
    Noisy,           // bubbles would pop with nobody moving; Offer() would quiet them
    BigChange,       // most of the picture changed at once (a light, the camera's exposure)
    TooNoisy,        // as Noisy, but no threshold in range quiets it: more light does
    BigChangePopped, // as BigChange, and bubbles popped with it
};

// The figures behind the hints, from the last watched tick. Shares are per mille of the
// picture, levels 0..255.
struct THealthFigures {
    int Brightness = 0; // mean brightness of the frame
    int Spread = 0;     // standard deviation of that brightness
    int Marked = 0;     // share the motion mask marks
    int Changed = 0;    // share that changed by more than the threshold since the last frame
    int Still = 0;      // share counted as still, where the noise is taken
    int Noise = 0;      // three-frame difference exceeded by 1 in 1000 still pixels in 1 s
    int FalsePops = 0;  // bubbles a minute that noise would pop at the threshold, nobody moving
    int Suggested = 0;  // lowest threshold at which it would pop less than one a minute
};

// Watches the tick's frames and mask on a sparse grid and rates the picture. It reads
// only: the tick's pictures, masks and games are the same with it as without it.
class TCameraHealth {
    // The picture is watched at one pixel in 4 x 32.
    static constexpr int Samples = 160 * 15;

public:
    // How long a condition must last before it is told, and be gone before the hint goes:
    // 3 s of ticks.
    static constexpr int HoldTicks = 3000 / TickPeriodMs;
    // A big change is told at once and for this long.
    static constexpr int BigChangeTicks = HoldTicks;

    // The pixels the watch reads: one in 4 x 32 of the current and the previous frame,
    // taken by the tick's own pass over their rows while those are in the cache.
    class TSamples {
    public:
        // Rows y of the current and previous frame, mirrored, 640 pixels; rows that hold
        // no sample are passed over.
        void Take(int y, const std::uint8_t* f0, const std::uint8_t* f1);

        // Planes of B, G and R, so that the figures are taken many samples at a time.
        using TPlanes = std::array<std::array<std::uint8_t, Samples>, 3>;
        const TPlanes& Current() const { return FF0; }
        const TPlanes& Previous() const { return FF1; }

    private:
        TPlanes FF0, FF1;
    };

    // The samples of the current and previous frame of a tick that computed its mask at
    // threshold; popped: a bubble popped on that tick. Called on every tick that shifts the
    // history, as the tick does.
    void Watch(const TSamples& samples, int threshold, bool popped);

    THealthHint Hint() const { return FHint; }
    // The threshold the noisy hint offers; meaningful while Hint() is Noisy (above the
    // range while it is TooNoisy).
    int Offer() const { return FOffer; }
    const THealthFigures& Figures() const { return FFigures; }

private:
    // A condition's evidence rises by one on a tick it holds and falls by one on a tick it
    // does not, so a lone odd tick neither raises nor clears it.
    struct TLevel {
        int Level = 0;
        bool Raised = false;
        void Tick(bool holds);
    };

    // Takes the tick's figures from the samples of F0 against F1.
    void Measure(const TSamples& samples, int threshold);
    // Its still parts are watched by 32 x 32 blocks.
    static constexpr int Blocks = 20 * 15;
    using THistogram = std::array<std::uint32_t, 256>;
    using TBlockSums = std::array<std::uint16_t, Blocks>;
    // Keeps one tick's histogram of the still parts' differences, and their sums by block,
    // in place of the oldest.
    void RememberNoise(const THistogram& hist, const TBlockSums& sums,
                       const std::array<bool, Blocks>& taken);
    // The noise level, the bubbles it would pop at threshold and the threshold that quiets
    // it, from the ticks kept.
    void MeasureNoise(int threshold);
    void Rate(int threshold, bool popped);

    THealthFigures FFigures;
    THealthHint FHint = THealthHint::None;
    int FOffer = 0;
    TLevel FDark, FCovered, FNoisy;
    int FBigChangeLeft = 0; // ticks the big-change hint still shows
    int FAfterChange = 0;   // ticks whose differences still hold the last big change
    bool FWasChanged = false;
    bool FChangePopped = false; // a bubble popped while the last big change was in the mask
    int FTaken = -1;            // the threshold of the last offer taken
    bool FNoiseKnown = false;
    // The still parts' differences over the last few ticks, one histogram per tick.
    static constexpr int NoiseTicks = 10;
    std::array<THistogram, NoiseTicks> FHistory{};
    THistogram FSum{};
    std::array<TBlockSums, NoiseTicks> FBlockHistory{};
    std::array<std::array<bool, Blocks>, NoiseTicks> FBlockTaken{};
    std::array<std::uint32_t, Blocks> FBlockSum{};
    std::array<std::uint16_t, Blocks> FBlockSamples{};
    int FNext = 0;
    // The quiet thresholds of the last 10 s, -1 on a tick without that noise.
    static constexpr int OfferTicks = 10000 / TickPeriodMs;
    std::array<int, OfferTicks> FRecent = [] {
        std::array<int, OfferTicks> unknown;
        unknown.fill(-1);
        return unknown;
    }();
    std::array<std::uint8_t, Samples> FLastDiff{}; // per sample, F0 against F1
    int FRecentNext = 0;
};

} // namespace awacam
