#pragma once

#include <cstdint>
#include <vector>

namespace awacam {

// A picture with straight (not premultiplied) 8-bit alpha: bytes B, G, R, A per pixel,
// rows top to bottom.
struct TSprite {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> BGRA;
};

} // namespace awacam
