/*
 * Handles rows in blocks of 16 pixels, held as three 16-byte vectors, and passes the remaining
 * pixels to the scalar forms. The shared shuffle masks are loaded once per row; Gather then uses
 * three of them to collect bytes scattered over a block, either to reverse its pixels or to bring
 * one channel together. Callers must have seen Available() return true first.
 */
#include "motion_rows.h"

#ifdef AWACAM_X86_ROWS

#include <tmmintrin.h>

#include "row_shuffles.h"

#define SSSE3 __attribute__((target("ssse3")))

namespace awacam::ssse3 {

namespace {

using rows::TMask;

// The masks live in registers for a whole row: loading them inside the loops would repeat
// after every byte store, since byte stores may alias them.
struct TRegs3x3 {
    __m128i m[3][3];
};

SSSE3 inline __m128i Load(const void* p) {
    // Unaligned access is needed because blocks start at multiples of 3 bytes, rarely on a 16-byte
    // boundary.
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

SSSE3 inline void Store(void* p, __m128i v) {
    _mm_storeu_si128(static_cast<__m128i*>(p), v);
}

SSSE3 inline TRegs3x3 LoadAll(const TMask (&t)[3][3]) {
    TRegs3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = Load(t[i][j].data());
    return r;
}

// Each wanted byte lies in just one source vector; the masks of the other two give zero there, so
// OR joins the picks. Channel 0 of pixel 6 is byte 18, hence byte 2 of v[1].
SSSE3 inline __m128i Gather(const __m128i v[3], const __m128i m[3]) {
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v[0], m[0]), _mm_shuffle_epi8(v[1], m[1])),
                        _mm_shuffle_epi8(v[2], m[2]));
}

SSSE3 inline void LoadBlock(const std::uint8_t* p, __m128i v[3]) {
    for (int k = 0; k < 3; ++k)
        v[k] = Load(p + 16 * k);
}

SSSE3 inline void StoreReversed(std::uint8_t* p, const __m128i v[3], const TRegs3x3& rev) {
    for (int k = 0; k < 3; ++k)
        Store(p + 16 * k, Gather(v, rev.m[k]));
}

} // namespace

bool Available() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

SSSE3 void MirrorRow(std::uint8_t* row, int w) {
    const TRegs3x3 rev = LoadAll(rows::Shuffles().reverse);
    int l = 0;
    // Swap reversed 16-pixel blocks from both ends while they do not overlap.
    for (; 2 * (l + 16) <= w; l += 16) {
        std::uint8_t* left = row + 3 * l;
        std::uint8_t* right = row + 3 * (w - 16 - l);
        __m128i a[3], b[3];
        LoadBlock(left, a);
        LoadBlock(right, b);
        // Both blocks must be loaded before either store, which overwrites one of them. With w =
        // 40, pixels 0-15 and 24-39 trade places and the scalar form flips 16-23.
        StoreReversed(left, b, rev);
        StoreReversed(right, a, rev);
    }
    scalar::MirrorRow(row + 3 * l, w - 2 * l);
}

SSSE3 void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w) {
    const TRegs3x3 rev = LoadAll(rows::Shuffles().reverse);
    int l = 0;
    // Read forwards, which the prefetcher follows best on a frame that is not in the cache.
    for (; l + 16 <= w; l += 16) {
        __m128i v[3];
        LoadBlock(src + 3 * l, v);
        StoreReversed(dst + 3 * (w - 16 - l), v, rev);
    }
    // The last source pixels belong at the start of dst: for w = 20, pixels 16-19 land in 0-3.
    scalar::MirrorCopyRow(src + 3 * l, dst, w - l);
}

SSSE3 void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                        std::uint8_t* flags) {
    const TRegs3x3 plane = LoadAll(rows::Shuffles().plane);
    const __m128i t = _mm_set1_epi8(static_cast<char>(threshold));
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(-1);
    int x = 0;
    for (; x + 16 <= w; x += 16, a += 48, b += 48) {
        __m128i va[3], vb[3], over[3];
        LoadBlock(a, va);
        LoadBlock(b, vb);
        for (int k = 0; k < 3; ++k) {
            // One of the two saturating differences is zero, so OR yields the absolute one: 10 and
            // 30 give 0 and 20, and a threshold of 15 leaves 5.
            const __m128i d =
                _mm_or_si128(_mm_subs_epu8(va[k], vb[k]), _mm_subs_epu8(vb[k], va[k]));
            over[k] = _mm_subs_epu8(d, t); // nonzero exactly where d > threshold
        }
        // Lines up the three channels of a pixel in one byte, nonzero if one of them exceeded the
        // threshold.
        const __m128i any =
            _mm_or_si128(_mm_or_si128(Gather(over, plane.m[0]), Gather(over, plane.m[1])),
                         Gather(over, plane.m[2]));
        // The compare marks still pixels with 0xFF, so the XOR inverts it into the flag
        // convention.
        Store(flags + x, _mm_xor_si128(_mm_cmpeq_epi8(any, zero), ones));
    }
    // a and b have already advanced with the loop, while flags has not and needs the offset.
    scalar::DiffFlagsRow(a, b, w - x, threshold, flags + x);
}

SSSE3 void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w,
                   std::uint8_t* out) {
    const rows::TShuffles& s = rows::Shuffles();
    const __m128i red[3] = {Load(s.red[0].data()), Load(s.red[1].data()), Load(s.red[2].data())};
    int x = 0;
    for (; x + 16 <= w; x += 16, out += 48) {
        const __m128i f = _mm_and_si128(Load(flagsA + x), Load(flagsB + x));
        for (int k = 0; k < 3; ++k)
            Store(out + 16 * k, _mm_shuffle_epi8(f, red[k]));
    }
    scalar::MaskRow(flagsA + x, flagsB + x, w - x, out);
}

} // namespace awacam::ssse3

#endif
