#include "motion_rows.h"

#ifdef AWACAM_X86_ROWS

#include <immintrin.h>

#include "row_shuffles.h"

#define AVX2 __attribute__((target("avx2")))

namespace awacam::avx2 {

namespace {

using rows::TMask;

// Lane 0 holds vector k of one 16-pixel block, lane 1 the same vector of the next block, so
// the 16-byte shuffle masks serve both lanes unchanged.
struct TRegs3x3 {
    __m256i m[3][3];
};

AVX2 inline __m128i Load(const void* p) {
    return _mm_loadu_si128(static_cast<const __m128i*>(p));
}

AVX2 inline TRegs3x3 LoadAll(const TMask (&t)[3][3]) {
    TRegs3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = _mm256_broadcastsi128_si256(Load(t[i][j].data()));
    return r;
}

AVX2 inline __m256i Gather(const __m256i v[3], const __m256i m[3]) {
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_shuffle_epi8(v[0], m[0]), _mm256_shuffle_epi8(v[1], m[1])),
        _mm256_shuffle_epi8(v[2], m[2]));
}

// Two blocks of 16 pixels starting at p: vector k of the first in lane 0, of the second in
// lane 1.
AVX2 inline void LoadBlocks(const std::uint8_t* p, __m256i v[3]) {
    for (int k = 0; k < 3; ++k)
        v[k] = _mm256_inserti128_si256(_mm256_castsi128_si256(Load(p + 16 * k)),
                                       Load(p + 48 + 16 * k), 1);
}

// Stores both blocks reversed and in swapped order, which reverses all 32 pixels.
AVX2 inline void StoreReversed(std::uint8_t* p, const __m256i v[3], const TRegs3x3& rev) {
    for (int k = 0; k < 3; ++k) {
        const __m256i r = Gather(v, rev.m[k]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 16 * k), _mm256_extracti128_si256(r, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 48 + 16 * k), _mm256_castsi256_si128(r));
    }
}

} // namespace

bool Available() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

AVX2 void MirrorRow(std::uint8_t* row, int w) {
    const TRegs3x3 rev = LoadAll(rows::Shuffles().reverse);
    int l = 0;
    // Swap reversed 32-pixel chunks from both ends while they do not overlap.
    for (; 2 * (l + 32) <= w; l += 32) {
        std::uint8_t* left = row + 3 * l;
        std::uint8_t* right = row + 3 * (w - 32 - l);
        __m256i a[3], b[3];
        LoadBlocks(left, a);
        LoadBlocks(right, b);
        StoreReversed(left, b, rev);
        StoreReversed(right, a, rev);
    }
    ssse3::MirrorRow(row + 3 * l, w - 2 * l);
}

AVX2 void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w) {
    const TRegs3x3 rev = LoadAll(rows::Shuffles().reverse);
    int l = 0;
    // Read forwards, which the prefetcher follows best on a frame that is not in the cache.
    for (; l + 32 <= w; l += 32) {
        __m256i v[3];
        LoadBlocks(src + 3 * l, v);
        StoreReversed(dst + 3 * (w - 32 - l), v, rev);
    }
    ssse3::MirrorCopyRow(src + 3 * l, dst, w - l);
}

AVX2 void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                       std::uint8_t* flags) {
    const TRegs3x3 plane = LoadAll(rows::Shuffles().plane);
    const __m256i t = _mm256_set1_epi8(static_cast<char>(threshold));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i ones = _mm256_set1_epi8(-1);
    int x = 0;
    for (; x + 32 <= w; x += 32, a += 96, b += 96) {
        __m256i va[3], vb[3], over[3];
        LoadBlocks(a, va);
        LoadBlocks(b, vb);
        for (int k = 0; k < 3; ++k) {
            const __m256i d =
                _mm256_or_si256(_mm256_subs_epu8(va[k], vb[k]), _mm256_subs_epu8(vb[k], va[k]));
            over[k] = _mm256_subs_epu8(d, t); // nonzero exactly where d > threshold
        }
        const __m256i any =
            _mm256_or_si256(_mm256_or_si256(Gather(over, plane.m[0]), Gather(over, plane.m[1])),
                            Gather(over, plane.m[2]));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(flags + x),
                            _mm256_xor_si256(_mm256_cmpeq_epi8(any, zero), ones));
    }
    ssse3::DiffFlagsRow(a, b, w - x, threshold, flags + x);
}

} // namespace awacam::avx2

#endif
