#pragma once

#include <cstdint>

namespace awacam {

// Row kernels of the frame image and the motion mask. Pixels are 3 bytes B, G, R; a flag row
// holds one byte per pixel, 0xFF for changed and 0 for still.

// Left-right flip of one row of w pixels in place.
void MirrorRow(std::uint8_t* row, int w);

// flags[x] := 0xFF when some channel of a and b differs by more than threshold, else 0.
void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags);

// One mask row: pure red where both flag rows are set, black elsewhere.
void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out);

// The plain C++ forms, used where the processor lacks SSSE3 and to check the fast ones.
namespace scalar {
void MirrorRow(std::uint8_t* row, int w);
void DiffFlagsRow(const std::uint8_t* a, const std::uint8_t* b, int w, int threshold,
                  std::uint8_t* flags);
void MaskRow(const std::uint8_t* flagsA, const std::uint8_t* flagsB, int w, std::uint8_t* out);
} // namespace scalar

} // namespace awacam
