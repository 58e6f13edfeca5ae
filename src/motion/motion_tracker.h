#pragma once

#include <cstdint>
#include <vector>

#include "frame_image.h"

namespace awacam {

// The three-frame rule, tick after tick. The difference of F1 and F2 on this tick is the
// difference of F0 and F1 on the previous one, so it is remembered (one flag per pixel) and
// reused while the threshold stays; the result equals MotionMask's exactly.
class TMotionTracker {
public:
    // F0, F1, F2: current, previous and the frame before it, all of one size.
    void Compute(const TBitmap& F0, const TBitmap& F1, const TBitmap& F2, int threshold,
                 TBitmap& mask) {
        Run(F0, nullptr, F1, F2, threshold, mask);
    }
    // The same for a current frame that still has to be mirrored: each row is mirrored in
    // place just before it is compared, while it is in the cache.
    void MirrorAndCompute(TBitmap& F0, const TBitmap& F1, const TBitmap& F2, int threshold,
                          TBitmap& mask) {
        Run(F0, &F0, F1, F2, threshold, mask);
    }
    // The history moved on as Compute expects: F0 became F1 and F1 became F2.
    void Shifted() {
        FValid = FPending;
        FPending = false;
    }
    // The history moved in any other way, so the remembered difference is stale.
    void Invalidate() { FValid = FPending = false; }

private:
    void Run(const TBitmap& F0, TBitmap* mirrorF0, const TBitmap& F1, const TBitmap& F2,
             int threshold, TBitmap& mask);

    std::vector<std::uint8_t> FPrevFlags, FFlags;
    int FThreshold = -1;
    int FWidth = 0, FHeight = 0;
    bool FValid = false;
    bool FPending = false;
};

} // namespace awacam
