#pragma once

#include <cstdint>
#include <vector>

#include "frame_image.h"

namespace awacam {

struct TAwaRec {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool flag = false;
    std::int32_t width = 32;
    std::int32_t height = 32;
};
using TAwaRecA = std::vector<TAwaRec>;

// The pop game: bubbles that pop, at most one per tick, where the motion mask touches them.
class TAwa {
public:
    TAwa(); // re-seeds the process-wide generator
    void SetAwa(int len);
    // Pops at most one touched bubble; true when none is alive.
    bool hantei(const TBitmap& bmp);
    int ALen() const { return FLen; }
    const TAwaRecA& AAwa() const { return FAwa; }
    // Replaces the layout with given bubbles (tests and scripted play).
    void SetBubbles(TAwaRecA bubbles);

private:
    TAwaRecA FAwa;
    int FLen = 0;
};

} // namespace awacam
