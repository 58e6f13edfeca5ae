#pragma once

#include <array>
#include <cstdint>

#include "frame_image.h"
#include "play_rules.h"

namespace awacam {

// What the player is told about the picture: at most one thing at a time.
enum class THealthHint {
    None,
    Dark,      // too dark to see motion well
    Covered,   // almost uniform and black: the lens looks covered
    Noisy,     // motion seen with nobody moving; Offer() would quiet it
    BigChange, // most of the picture changed at once (a light, the camera's exposure)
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
    int Suggested = 0;  // lowest threshold at which that noise would pop no bubble
};

// Watches the tick's frames and mask on a sparse grid and rates the picture. It reads
// only: the tick's pictures, masks and games are the same with it as without it.
class TCameraHealth {
public:
    // How long a condition must last before it is told, and be gone before the hint goes:
    // 3 s of ticks.
    static constexpr int HoldTicks = 3000 / TickPeriodMs;
    // A big change is told at once and for this long.
    static constexpr int BigChangeTicks = HoldTicks;

    // F0, F1: the current and previous frame, mirrored, 640 x 480, of a tick that computed
    // its mask at threshold. Called on every tick that shifts the history, as the tick does.
    void Watch(const TBitmap& F0, const TBitmap& F1, int threshold);

    THealthHint Hint() const { return FHint; }
    // The threshold the noisy hint offers; meaningful while Hint() is Noisy.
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

    // Takes the tick's figures from a sparse grid of F0 against F1.
    void Measure(const TBitmap& F0, const TBitmap& F1, int threshold);
    // Keeps one tick's histogram of the still parts' differences in place of the oldest.
    void RememberNoise(const std::array<std::uint32_t, 256>& hist);
    // The noise level and the threshold that quiets it, from the ticks kept.
    void MeasureNoise();
    void Rate(int threshold);

    THealthFigures FFigures;
    THealthHint FHint = THealthHint::None;
    int FOffer = 0;
    TLevel FDark, FCovered, FNoisy;
    int FBigChangeLeft = 0; // ticks the big-change hint still shows
    int FAfterChange = 0;   // ticks whose differences still hold the last big change
    bool FWasChanged = false;
    bool FNoiseKnown = false;
    // The still parts' differences over the last few ticks, one histogram per tick.
    static constexpr int NoiseTicks = 10;
    std::array<std::array<std::uint32_t, 256>, NoiseTicks> FHistory{};
    std::array<std::uint32_t, 256> FSum{};
    int FNext = 0;
    std::array<int, HoldTicks> FRecent{};
    // The picture is watched at one pixel in 4 x 32.
    static constexpr int Samples = 160 * 15;
    std::array<std::uint8_t, Samples> FLastDiff{}; // per sample, F0 against F1
    int FRecentNext = 0;
};

} // namespace awacam
