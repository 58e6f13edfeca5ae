#pragma once

#include <cstdint>

namespace awacam {

// Row kernels of the frame image and the motion mask. Pixels are 3 bytes B, G, R; a flag row
// holds one byte per pixel, 0xFF for changed and 0 for still. Each picks the fastest form
// the processor has.

// Left-right flip of one row of w pixels in place.
void MirrorRow(std::uint8_t* row, int w);

// dst := src flipped left-right, w pixels; the rows must not overlap.
void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w);

// flags[x] := 0xFF when some channel of a and b differs by more than threshold, else 0.
void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags);

// One mask row: pure red where both flag rows are set, black elsewhere.
void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out);

// The forms behind them, named so that tests can hold each against the plain C++ one. The
// SIMD forms take a threshold of 0 to 255 only; the x86 ones must be called only when
// Available().
namespace scalar {
void MirrorRow(std::uint8_t* row, int w);
void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w);
void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags);
void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out);
} // namespace scalar

#if defined(__x86_64__) || defined(__i386__)
#define AWACAM_X86_ROWS 1
namespace ssse3 {
bool Available();
void MirrorRow(std::uint8_t* row, int w);
void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w);
void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags);
void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out);
} // namespace ssse3

// Two 16-pixel blocks at once, one per 128-bit lane; the rest of a row goes to ssse3.
namespace avx2 {
bool Available();
void MirrorRow(std::uint8_t* row, int w);
void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w);
void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags);
} // namespace avx2

// 64 pixels at once, each 64-byte vector gathered by one byte permute (AVX-512 VBMI); the
// rest of a row goes to the forms above. The in-place flip stays with avx2.
namespace avx512 {
bool Available();
void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w);
void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags);
void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out);
} // namespace avx512
#endif

// WebAssembly's 128-bit SIMD: fixed at build time (-msimd128), so always there when built.
#if defined(__wasm_simd128__)
#define AWACAM_WASM_ROWS 1
namespace simd128 {
void MirrorRow(std::uint8_t* row, int w);
void MirrorCopyRow(const std::uint8_t* src, std::uint8_t* dst, int w);
void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags);
void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out);
} // namespace simd128
#endif

} // namespace awacam
