/*
 * Marks motion by comparing frames row by row: DiffBitmap flags the changed pixels and paints
 * them, and MotionMask ANDs two such masks.
 */
#include "diff_bitmap.h"

#include <stdexcept>
#include <vector>

#include "motion_rows.h"

namespace awacam {

void DiffBitmap(const TBitmap& A, const TBitmap& B, TBitmap& Out, int threshold) {
    const int w = A.Width(), h = A.Height();
    // Smaller images would be read and written past their ends.
    if (B.Width() < w || B.Height() < h || Out.Width() < w || Out.Height() < h)
        throw std::invalid_argument("DiffBitmap: images smaller than the first one");
    std::vector<std::uint8_t> flags(w), all(w, 0xFF);
    for (int y = 0; y < h; ++y) {
        DiffFlagsRow(A.ScanLine(y), B.ScanLine(y), w, threshold, flags.data());
        MaskRow(flags.data(), all.data(), w, Out.ScanLine(y));
    }
}

void MotionMask(const TBitmap& F0, const TBitmap& F1, const TBitmap& F2, int threshold,
                TBitmap& MaskA, TBitmap& MaskB) {
    // Both masks take F0's size first, because DiffBitmap throws on a small output instead of
    // resizing it.
    MaskA.SetSize(F0.Width(), F0.Height());
    MaskB.SetSize(F0.Width(), F0.Height());
    DiffBitmap(F0, F1, MaskA, threshold);
    DiffBitmap(F1, F2, MaskB, threshold);
    // AndCombine stops at 640 x 480; beyond that MaskA keeps the first difference alone.
    MaskA.AndCombine(MaskB);
}

} // namespace awacam
