/*
 * Flips, compares and paints rows of 3-byte pixels, one row per call. The plain loops in scalar
 * need no special processor and also finish the row ends that the 16-pixel forms leave over. The
 * outer functions only choose a form: at build time for WebAssembly, by asking the processor on
 * x86, with the plain loop as the last resort.
 */
#include "motion_rows.h"

#include <cstdlib>
#include <utility>

namespace awacam {

namespace scalar {

void MirrorRow(std::uint8_t* row, int w) {
    // An odd width leaves the middle pixel alone: for w = 5, pixels 0 and 4 are swapped, then 1
    // and 3.
    for (int l = 0, r = w - 1; l < r; ++l, --r)
        for (int c = 0; c < 3; ++c)
            std::swap(row[3 * l + c], row[3 * r + c]);
}

void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w) {
    for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c)
            dst[3 * x + c] = src[3 * (w - 1 - x) + c];
}

void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags) {
    for (int x = 0; x < w; ++x, a += 3, b += 3) {
        // Bytes widen to int, so a difference may be negative before abs. The test is strict: at
        // threshold 10 a difference of 10 is still, 11 is moved.
        const bool moved = std::abs(a[0] - b[0]) > threshold || std::abs(a[1] - b[1]) > threshold ||
                           std::abs(a[2] - b[2]) > threshold;
        flags[x] = moved ? 0xFF : 0;
    }
}

void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out) {
    for (int x = 0; x < w; ++x, out += 3) {
        out[0] = 0;
        out[1] = 0;
        // Flags are 0 or 0xFF, so the AND gives full red or black.
        out[2] = flagsA[x] & flagsB[x];
    }
}

} // namespace scalar

void MirrorRow(std::uint8_t* row, int w) {
#ifdef AWACAM_WASM_ROWS
    return simd128::MirrorRow(row, w);
#endif
#ifdef AWACAM_X86_ROWS
    if (avx2::Available())
        return avx2::MirrorRow(row, w);
    if (ssse3::Available())
        return ssse3::MirrorRow(row, w);
#endif
    scalar::MirrorRow(row, w);
}

void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w) {
#ifdef AWACAM_WASM_ROWS
    return simd128::MirrorCopyRow(src, dst, w);
#endif
#ifdef AWACAM_X86_ROWS
    if (avx512::Available())
        return avx512::MirrorCopyRow(src, dst, w);
    if (avx2::Available())
        return avx2::MirrorCopyRow(src, dst, w);
    if (ssse3::Available())
        return ssse3::MirrorCopyRow(src, dst, w);
#endif
    scalar::MirrorCopyRow(src, dst, w);
}

void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags) {
    // The saturating byte compare needs the threshold as a byte.
#ifdef AWACAM_WASM_ROWS
    if (threshold >= 0 && threshold <= 255)
        return simd128::DiffFlagsRow(a, b, w, threshold, flags);
#endif
#ifdef AWACAM_X86_ROWS
    // Cut to a byte, 256 would become 0 and flag every change; the plain loop flags nothing for
    // it.
    if (threshold >= 0 && threshold <= 255) {
        if (avx512::Available())
            return avx512::DiffFlagsRow(a, b, w, threshold, flags);
        if (avx2::Available())
            return avx2::DiffFlagsRow(a, b, w, threshold, flags);
        if (ssse3::Available())
            return ssse3::DiffFlagsRow(a, b, w, threshold, flags);
    }
#endif
    scalar::DiffFlagsRow(a, b, w, threshold, flags);
}

void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out) {
#ifdef AWACAM_WASM_ROWS
    return simd128::MaskRow(flagsA, flagsB, w, out);
#endif
#ifdef AWACAM_X86_ROWS
    // There is no avx2 form of this kernel, so such processors take the ssse3 one.
    if (avx512::Available())
        return avx512::MaskRow(flagsA, flagsB, w, out);
    if (ssse3::Available())
        return ssse3::MaskRow(flagsA, flagsB, w, out);
#endif
    scalar::MaskRow(flagsA, flagsB, w, out);
}

} // namespace awacam
