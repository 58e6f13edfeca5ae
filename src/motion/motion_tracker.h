#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "frame_image.h"

namespace awacam {

// The three-frame rule, tick after tick. The difference of F1 and F2 on this tick is the
// difference of F0 and F1 on the previous one, so it is remembered (one flag per pixel) and
// reused while the threshold stays; the result equals MotionMask's exactly.
class TMotionTracker {
public:
    // F0, F1, F2: current, previous and the frame before it, all of one size. F0 arrives
    // unmirrored and is mirrored in place row by row, each row just before it is compared,
    // while it is in the cache; F1 and F2 are mirrored already.
    void MirrorAndCompute(TBitmap& F0, const TBitmap& F1, const TBitmap& F2, int threshold,
                          TBitmap& mask);
    // The same for an F0 mirrored already. rowDone(y), when given, is called once rows y of
    // F0 and F1 have been compared, while they are still in the cache.
    void Compute(const TBitmap& F0, const TBitmap& F1, const TBitmap& F2, int threshold,
                 TBitmap& mask, const std::function<void(int)>& rowDone = {});
    // The history moved on as the tick moves it: F0 became F1 and F1 became F2. Without
    // this call the next computation starts afresh.
    void Shifted() {
        FValid = FPending;
        FPending = false;
    }

private:
    void Run(const TBitmap& F0, TBitmap* mirrorF0, const TBitmap& F1, const TBitmap& F2,
             int threshold, TBitmap& mask, const std::function<void(int)>& rowDone);

    std::vector<std::uint8_t> FPrevFlags, FFlags;
    int FThreshold = -1;
    int FWidth = 0, FHeight = 0;
    bool FValid = false;
    bool FPending = false;
};

} // namespace awacam
