#pragma once

#include <cstdint>

namespace awacam {

// The page's pictures are four bytes a pixel, R, G, B, A (or B, G, R and a byte to skip,
// as a browser's video frame can give them); the core's are B, G, R (and B, G, R, A for the
// sprite). Each converts n pixels.
void RgbaToBgr(const std::uint8_t* rgba, int n, std::uint8_t* bgr);
void BgrxToBgr(const std::uint8_t* bgrx, int n, std::uint8_t* bgr);
// The same for a picture w x h, each row flipped left-right on the way.
void RgbaToBgrMirrored(const std::uint8_t* rgba, int w, int h, std::uint8_t* bgr);
void BgrxToBgrMirrored(const std::uint8_t* bgrx, int w, int h, std::uint8_t* bgr);
void BgrToRgba(const std::uint8_t* bgr, int n, std::uint8_t* rgba); // A = 255
void SwapRedBlue(const std::uint8_t* rgba, int n, std::uint8_t* bgra);

} // namespace awacam
