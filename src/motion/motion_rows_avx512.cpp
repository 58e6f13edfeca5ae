#include "motion_rows.h"

#ifdef AWACAM_X86_ROWS

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstdint>

#define AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))

namespace awacam::avx512 {

namespace {

// A block of 64 pixels is three 64-byte vectors. A byte permute picks any byte of one or
// two vectors, so where the 16-byte forms gather from three vectors with three shuffles,
// one permute does.
using TIndex = std::array<std::uint8_t, 64>;

struct TPermutes {
    // Mirror: output vector k <- the 128 source bytes from byte From[k] of the block.
    TIndex Reverse[3];
    int From[3];
    // Planes: byte p <- channel c of pixel p, from vectors 0 and 1 where that byte lies
    // there (Near) and from vector 2 elsewhere (Far, taken where FarBits is set).
    TIndex Near[3], Far[3];
    std::uint64_t FarBits[3];
    // Mask: the red byte of each pixel of output vector k <- its pixel's flag byte.
    TIndex Red[3];
    std::uint64_t RedBits[3];

    TPermutes() {
        for (int k = 0; k < 3; ++k) {
            // The reversed vector's bytes come from one run of source bytes, 66 wide at
            // most: two vectors loaded where that run starts hold it, kept inside the block.
            const int last = 64 * k + 63;
            From[k] = std::min(3 * (63 - last / 3), 64);
            FarBits[k] = RedBits[k] = 0;
            for (int i = 0; i < 64; ++i) {
                const int j = 64 * k + i;
                const int src = 3 * (63 - j / 3) + j % 3;
                Reverse[k][i] = static_cast<std::uint8_t>(src - From[k]);
                const int plane = 3 * i + k; // k as the channel here
                Near[k][i] = static_cast<std::uint8_t>(plane < 128 ? plane : 0);
                Far[k][i] = static_cast<std::uint8_t>(plane % 64);
                if (plane >= 128)
                    FarBits[k] |= std::uint64_t{1} << i;
                Red[k][i] = static_cast<std::uint8_t>(j / 3);
                if (j % 3 == 2)
                    RedBits[k] |= std::uint64_t{1} << i;
            }
        }
    }
};

const TPermutes& Permutes() {
    static const TPermutes p;
    return p;
}

AVX512 inline __m512i Load(const void* p) {
    return _mm512_loadu_si512(p);
}

AVX512 inline void Store(void* p, __m512i v) {
    _mm512_storeu_si512(p, v);
}

} // namespace

bool Available() {
    static const bool has = __builtin_cpu_supports("avx512f") &&
                            __builtin_cpu_supports("avx512bw") &&
                            __builtin_cpu_supports("avx512vbmi");
    return has;
}

AVX512 void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w) {
    const TPermutes& t = Permutes();
    const __m512i rev[3] = {Load(t.Reverse[0].data()), Load(t.Reverse[1].data()),
                            Load(t.Reverse[2].data())};
    int l = 0;
    for (; l + 64 <= w; l += 64) {
        std::uint8_t* d = dst + 3 * (w - 64 - l);
        for (int k = 0; k < 3; ++k) {
            const std::uint8_t* s = src + 3 * l + t.From[k];
            Store(d + 64 * k, _mm512_permutex2var_epi8(Load(s), rev[k], Load(s + 64)));
        }
    }
    avx2::MirrorCopyRow(src + 3 * l, dst, w - l);
}

AVX512 void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                         std::uint8_t* flags) {
    const TPermutes& p = Permutes();
    __m512i nearIdx[3], farIdx[3];
    __mmask64 far[3];
    for (int c = 0; c < 3; ++c) {
        nearIdx[c] = Load(p.Near[c].data());
        farIdx[c] = Load(p.Far[c].data());
        far[c] = _cvtu64_mask64(p.FarBits[c]);
    }
    const __m512i t = _mm512_set1_epi8(static_cast<char>(threshold));
    int x = 0;
    for (; x + 64 <= w; x += 64, a += 192, b += 192) {
        __m512i over[3];
        for (int k = 0; k < 3; ++k) {
            const __m512i va = Load(a + 64 * k), vb = Load(b + 64 * k);
            const __m512i d = _mm512_or_si512(_mm512_subs_epu8(va, vb), _mm512_subs_epu8(vb, va));
            over[k] = _mm512_subs_epu8(d, t); // nonzero exactly where d > threshold
        }
        __m512i any = _mm512_setzero_si512();
        for (int c = 0; c < 3; ++c) {
            const __m512i plane = _mm512_mask_permutexvar_epi8(
                _mm512_permutex2var_epi8(over[0], nearIdx[c], over[1]), far[c], farIdx[c], over[2]);
            any = _mm512_or_si512(any, plane);
        }
        Store(flags + x, _mm512_movm_epi8(_mm512_test_epi8_mask(any, any)));
    }
    avx2::DiffFlagsRow(a, b, w - x, threshold, flags + x);
}

AVX512 void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w,
                    std::uint8_t* out) {
    const TPermutes& p = Permutes();
    const __m512i red[3] = {Load(p.Red[0].data()), Load(p.Red[1].data()), Load(p.Red[2].data())};
    int x = 0;
    for (; x + 64 <= w; x += 64, out += 192) {
        const __m512i f = _mm512_and_si512(Load(flagsA + x), Load(flagsB + x));
        for (int k = 0; k < 3; ++k)
            Store(out + 64 * k,
                  _mm512_maskz_permutexvar_epi8(_cvtu64_mask64(p.RedBits[k]), red[k], f));
    }
    ssse3::MaskRow(flagsA + x, flagsB + x, w - x, out);
}

} // namespace awacam::avx512

#endif
