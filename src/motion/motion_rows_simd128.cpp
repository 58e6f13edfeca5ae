#include "motion_rows.h"

#ifdef AWACAM_WASM_ROWS

#include <wasm_simd128.h>

#include "row_shuffles.h"

namespace awacam::simd128 {

namespace {

using rows::TMask;

// The masks live in registers for a whole row: loading them inside the loops would repeat
// after every byte store, since byte stores may alias them.
struct TRegs3x3 {
    v128_t m[3][3];
};

inline v128_t Load(const void* p) {
    return wasm_v128_load(p);
}

inline void Store(void* p, v128_t v) {
    wasm_v128_store(p, v);
}

inline TRegs3x3 LoadAll(const TMask (&t)[3][3]) {
    TRegs3x3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = Load(t[i][j].data());
    return r;
}

// A swizzle index of -128 reads as 128, out of range, and picks a zero as pshufb does.
inline v128_t Gather(const v128_t v[3], const v128_t m[3]) {
    return wasm_v128_or(
        wasm_v128_or(wasm_i8x16_swizzle(v[0], m[0]), wasm_i8x16_swizzle(v[1], m[1])),
        wasm_i8x16_swizzle(v[2], m[2]));
}

inline void LoadBlock(const std::uint8_t* p, v128_t v[3]) {
    for (int k = 0; k < 3; ++k)
        v[k] = Load(p + 16 * k);
}

// The first reversed vector takes nothing from the first source vector and the last nothing
// from the last, so those two swizzles are left out.
inline void StoreReversed(std::uint8_t* p, const v128_t v[3], const TRegs3x3& rev) {
    Store(p, wasm_v128_or(wasm_i8x16_swizzle(v[1], rev.m[0][1]),
                          wasm_i8x16_swizzle(v[2], rev.m[0][2])));
    Store(p + 16, Gather(v, rev.m[1]));
    Store(p + 32, wasm_v128_or(wasm_i8x16_swizzle(v[0], rev.m[2][0]),
                               wasm_i8x16_swizzle(v[1], rev.m[2][1])));
}

} // namespace

void MirrorRow(std::uint8_t* row, int w) {
    const TRegs3x3 rev = LoadAll(rows::Shuffles().reverse);
    int l = 0;
    // Swap reversed 16-pixel blocks from both ends while they do not overlap.
    for (; 2 * (l + 16) <= w; l += 16) {
        std::uint8_t* left = row + 3 * l;
        std::uint8_t* right = row + 3 * (w - 16 - l);
        v128_t a[3], b[3];
        LoadBlock(left, a);
        LoadBlock(right, b);
        StoreReversed(left, b, rev);
        StoreReversed(right, a, rev);
    }
    scalar::MirrorRow(row + 3 * l, w - 2 * l);
}

void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w) {
    const TRegs3x3 rev = LoadAll(rows::Shuffles().reverse);
    int l = 0;
    // Read forwards, which the prefetcher follows best on a frame that is not in the cache.
    for (; l + 16 <= w; l += 16) {
        v128_t v[3];
        LoadBlock(src + 3 * l, v);
        StoreReversed(dst + 3 * (w - 16 - l), v, rev);
    }
    scalar::MirrorCopyRow(src + 3 * l, dst, w - l);
}

void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags) {
    const TRegs3x3 plane = LoadAll(rows::Shuffles().plane);
    const v128_t t = wasm_u8x16_splat(static_cast<std::uint8_t>(threshold));
    int x = 0;
    for (; x + 16 <= w; x += 16, a += 48, b += 48) {
        v128_t va[3], vb[3], over[3];
        LoadBlock(a, va);
        LoadBlock(b, vb);
        for (int k = 0; k < 3; ++k) {
            const v128_t d =
                wasm_v128_or(wasm_u8x16_sub_sat(va[k], vb[k]), wasm_u8x16_sub_sat(vb[k], va[k]));
            over[k] = wasm_u8x16_sub_sat(d, t); // nonzero exactly where d > threshold
        }
        const v128_t any =
            wasm_v128_or(wasm_v128_or(Gather(over, plane.m[0]), Gather(over, plane.m[1])),
                         Gather(over, plane.m[2]));
        Store(flags + x, wasm_v128_not(wasm_i8x16_eq(any, wasm_i8x16_splat(0))));
    }
    scalar::DiffFlagsRow(a, b, w - x, threshold, flags + x);
}

void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out) {
    const rows::TShuffles& s = rows::Shuffles();
    const v128_t red[3] = {Load(s.red[0].data()), Load(s.red[1].data()), Load(s.red[2].data())};
    int x = 0;
    for (; x + 16 <= w; x += 16, out += 48) {
        const v128_t f = wasm_v128_and(Load(flagsA + x), Load(flagsB + x));
        for (int k = 0; k < 3; ++k)
            Store(out + 16 * k, wasm_i8x16_swizzle(f, red[k]));
    }
    scalar::MaskRow(flagsA + x, flagsB + x, w - x, out);
}

} // namespace awacam::simd128

#endif
