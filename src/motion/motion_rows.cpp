#include "motion_rows.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#define AWACAM_SSSE3 1
#endif

namespace awacam {

namespace scalar {

void MirrorRow(std::uint8_t* row, int w) {
    for (int l = 0, r = w - 1; l < r; ++l, --r)
        for (int c = 0; c < 3; ++c)
            std::swap(row[3 * l + c], row[3 * r + c]);
}

void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags) {
    for (int x = 0; x < w; ++x, a += 3, b += 3) {
        const bool moved = std::abs(a[0] - b[0]) > threshold || std::abs(a[1] - b[1]) > threshold ||
                           std::abs(a[2] - b[2]) > threshold;
        flags[x] = moved ? 0xFF : 0;
    }
}

void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out) {
    for (int x = 0; x < w; ++x, out += 3) {
        out[0] = 0;
        out[1] = 0;
        out[2] = flagsA[x] & flagsB[x];
    }
}

} // namespace scalar

#ifdef AWACAM_SSSE3
namespace {

using TMask = std::array<std::int8_t, 16>;

// Shuffle masks over a block of 16 pixels held in three 16-byte vectors.
struct TShuffles {
    TMask reverse[3][3]; // [output vector][source vector]: pixel p <- pixel 15 - p
    TMask plane[3][3];   // [channel][source vector]: byte p <- channel of pixel p
    TMask red[3];        // [output vector]: red byte of pixel p <- byte p of a flag vector

    TShuffles() {
        for (auto* table : {reverse, plane})
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    table[i][j].fill(-128);
        for (auto& m : red)
            m.fill(-128);
        for (int j = 0; j < 48; ++j) {
            const int p = j / 3, c = j % 3, src = 3 * (15 - p) + c;
            reverse[j / 16][src / 16][j % 16] = static_cast<std::int8_t>(src % 16);
            if (c == 2)
                red[j / 16][j % 16] = static_cast<std::int8_t>(p);
        }
        for (int c = 0; c < 3; ++c)
            for (int p = 0; p < 16; ++p) {
                const int src = 3 * p + c;
                plane[c][src / 16][p] = static_cast<std::int8_t>(src % 16);
            }
    }
};

const TShuffles& Shuffles() {
    static const TShuffles s;
    return s;
}

// The masks live in registers for a whole row: loading them inside the loops would repeat
// after every byte store, since byte stores may alias them.
struct TRegs3x3 {
    __m128i m[3][3];
};

__attribute__((target("ssse3"))) inline __m128i Load(const TMask& m) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(m.data()));
}

__attribute__((target("ssse3"))) inline TRegs3x3 LoadAll(const TMask (&t)[3][3]) {
    TRegs3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = Load(t[i][j]);
    return r;
}

__attribute__((target("ssse3"))) inline __m128i Gather(const __m128i v[3], const __m128i m[3]) {
    return _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(v[0], m[0]), _mm_shuffle_epi8(v[1], m[1])),
                        _mm_shuffle_epi8(v[2], m[2]));
}

__attribute__((target("ssse3"))) inline void LoadBlock(const std::uint8_t* p, __m128i v[3]) {
    for (int k = 0; k < 3; ++k)
        v[k] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
}

__attribute__((target("ssse3"))) inline void StoreReversed(std::uint8_t* p, const __m128i v[3],
                                                           const TRegs3x3& rev) {
    for (int k = 0; k < 3; ++k)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * k), Gather(v, rev.m[k]));
}

__attribute__((target("ssse3"))) void MirrorRowSsse3(std::uint8_t* row, int w) {
    const TRegs3x3 rev = LoadAll(Shuffles().reverse);
    int l = 0;
    // Swap reversed 16-pixel blocks from both ends while they do not overlap.
    for (; 2 * (l + 16) <= w; l += 16) {
        std::uint8_t* left = row + 3 * l;
        std::uint8_t* right = row + 3 * (w - 16 - l);
        __m128i a[3], b[3];
        LoadBlock(left, a);
        LoadBlock(right, b);
        StoreReversed(left, b, rev);
        StoreReversed(right, a, rev);
    }
    scalar::MirrorRow(row + 3 * l, w - 2 * l);
}

__attribute__((target("ssse3"))) void DiffFlagsRowSsse3(const std::uint8_t* a,
                                                        const std::uint8_t* b, int w, int threshold,
                                                        std::uint8_t* flags) {
    const TRegs3x3 plane = LoadAll(Shuffles().plane);
    const __m128i t = _mm_set1_epi8(static_cast<char>(threshold));
    const __m128i zero = _mm_setzero_si128();
    const __m128i ones = _mm_set1_epi8(-1);
    int x = 0;
    for (; x + 16 <= w; x += 16, a += 48, b += 48) {
        __m128i va[3], vb[3], over[3];
        LoadBlock(a, va);
        LoadBlock(b, vb);
        for (int k = 0; k < 3; ++k) {
            const __m128i d =
                _mm_or_si128(_mm_subs_epu8(va[k], vb[k]), _mm_subs_epu8(vb[k], va[k]));
            over[k] = _mm_subs_epu8(d, t); // nonzero exactly where d > threshold
        }
        const __m128i any =
            _mm_or_si128(_mm_or_si128(Gather(over, plane.m[0]), Gather(over, plane.m[1])),
                         Gather(over, plane.m[2]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(flags + x),
                         _mm_xor_si128(_mm_cmpeq_epi8(any, zero), ones));
    }
    scalar::DiffFlagsRow(a, b, w - x, threshold, flags + x);
}

__attribute__((target("ssse3"))) void
MaskRowSsse3(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out) {
    const TShuffles& s = Shuffles();
    const __m128i red[3] = {Load(s.red[0]), Load(s.red[1]), Load(s.red[2])};
    int x = 0;
    for (; x + 16 <= w; x += 16, out += 48) {
        const __m128i f =
            _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(flagsA + x)),
                          _mm_loadu_si128(reinterpret_cast<const __m128i*>(flagsB + x)));
        for (int k = 0; k < 3; ++k)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * k), _mm_shuffle_epi8(f, red[k]));
    }
    scalar::MaskRow(flagsA + x, flagsB + x, w - x, out);
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}

} // namespace
#endif

void MirrorRow(std::uint8_t* row, int w) {
#ifdef AWACAM_SSSE3
    if (HasSsse3())
        return MirrorRowSsse3(row, w);
#endif
    scalar::MirrorRow(row, w);
}

void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags) {
#ifdef AWACAM_SSSE3
    // The saturating byte compare needs the threshold as a byte.
    if (HasSsse3() && threshold >= 0 && threshold <= 255)
        return DiffFlagsRowSsse3(a, b, w, threshold, flags);
#endif
    scalar::DiffFlagsRow(a, b, w, threshold, flags);
}

void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out) {
#ifdef AWACAM_SSSE3
    if (HasSsse3())
        return MaskRowSsse3(flagsA, flagsB, w, out);
#endif
    scalar::MaskRow(flagsA, flagsB, w, out);
}

} // namespace awacam
