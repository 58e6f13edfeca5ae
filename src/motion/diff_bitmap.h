#pragma once

#include "frame_image.h"

namespace awacam {

// Out becomes pure red (R 255, G 0, B 0) where some channel of A and B differs by more than
// threshold, black elsewhere, over A's extent. B and Out must be at least A's size, else
// std::invalid_argument is thrown and nothing is written.
void DiffBitmap(const TBitmap& A, const TBitmap& B, TBitmap& Out, int threshold);

// The three-frame rule: MaskA := Diff(F0, F1) AND Diff(F1, F2); MaskB holds Diff(F1, F2).
void MotionMask(const TBitmap& F0, const TBitmap& F1, const TBitmap& F2, int threshold,
                TBitmap& MaskA, TBitmap& MaskB);

} // namespace awacam
