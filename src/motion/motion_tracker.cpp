/*
 * Marks the pixels that changed both between F2 and F1 and between F1 and F0. Both public entries
 * go through Run, which leaves its newer flags for the next call. They are reused only if
 * Shifted() is called in between and the threshold and size stay the same.
 */
#include "motion_tracker.h"

#include <stdexcept>
#include <utility>

#include "motion_rows.h"

namespace awacam {

void TMotionTracker::MirrorAndCompute(TBitmap& F0, const TBitmap& F1, const TBitmap& F2,
                                      int threshold, TBitmap& mask) {
    Run(F0, &F0, F1, F2, threshold, mask, {});
}

void TMotionTracker::Compute(const TBitmap& F0, const TBitmap& F1, const TBitmap& F2, int threshold,
                             TBitmap& mask, const std::function<void(int)>& rowDone) {
    Run(F0, nullptr, F1, F2, threshold, mask, rowDone);
}

void TMotionTracker::Run(const TBitmap& F0, TBitmap* mirrorF0, const TBitmap& F1, const TBitmap& F2,
                         int threshold, TBitmap& mask, const std::function<void(int)>& rowDone) {
    const int w = F0.Width(), h = F0.Height();
    if (F1.Width() != w || F1.Height() != h || F2.Width() != w || F2.Height() != h)
        throw std::invalid_argument("motion: frames of different sizes");
    const bool reuse = FValid && threshold == FThreshold && w == FWidth && h == FHeight;
    // Cleared before any work, so that an exception midway, say from rowDone, cannot leave
    // half-written flags marked as reusable.
    FValid = FPending = false;
    const std::size_t n = static_cast<std::size_t>(w) * h;
    FFlags.resize(n);
    if (!reuse) {
        FPrevFlags.resize(n);
        for (int y = 0; y < h; ++y)
            DiffFlagsRow(F1.ScanLine(y), F2.ScanLine(y), w, threshold,
                         FPrevFlags.data() + static_cast<std::size_t>(y) * w);
    }
    mask.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* flags = FFlags.data() + static_cast<std::size_t>(y) * w;
        // F1 is mirrored already, so the flip must come before the comparison; F0 and mirrorF0 are
        // the same bitmap here.
        if (mirrorF0)
            MirrorRow(mirrorF0->ScanLine(y), w);
        DiffFlagsRow(F0.ScanLine(y), F1.ScanLine(y), w, threshold, flags);
        MaskRow(flags, FPrevFlags.data() + static_cast<std::size_t>(y) * w, w, mask.ScanLine(y));
        if (rowDone)
            rowDone(y);
    }
    // This tick's first difference is the next tick's second one.
    std::swap(FPrevFlags, FFlags);
    FThreshold = threshold;
    FWidth = w;
    FHeight = h;
    // Only Shifted() turns this into FValid.
    FPending = true;
}

} // namespace awacam
