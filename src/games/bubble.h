#pragma once

#include <cstdint>

namespace awacam {

// Every bubble is this square, in pixels of the field.
inline constexpr int BubbleSide = 32;

// One bubble: its square's top-left corner in the field (y grows downward), its size, and
// whether it is still in play.
struct TBubble {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool flag = false;
    std::int32_t width = BubbleSide;
    std::int32_t height = BubbleSide;
};

} // namespace awacam
