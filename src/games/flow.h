#pragma once

#include <cstdint>
#include <vector>

#include "frame_image.h"
#include "memo_lines.h"

namespace awacam {

struct TFlowRec {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t xx = 0;
    std::int32_t yy = 0;
    bool flag = false;
    std::int32_t width = 32;
    std::int32_t height = 32;
};
using TFlowRecA = std::vector<TFlowRec>;

// The float game: sinking bubbles lifted and pushed by the motion just below them.
class TFlow {
public:
    explicit TFlow(TMemoLines& memo); // re-seeds the process-wide generator
    void SetFlow(int len);
    // Moves every bubble in play by one tick; true when none is in play.
    bool hantei(const TBitmap& bmp);
    int ALen() const { return FLen; }
    const TFlowRecA& AAwa() const { return FAwa; }
    // Replaces the layout with given bubbles (tests and scripted play).
    void SetBubbles(TFlowRecA bubbles);

private:
    TMemoLines& FMemo;
    TFlowRecA FAwa;
    int FLen = 0;
};

} // namespace awacam
