#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "bubble_game.h"
#include "memo_lines.h"

namespace awacam {

struct TFlowRec : TBubble {
    std::int32_t xx = 0; // pixels a tick to the right
    std::int32_t yy = 0; // pixels a tick downward
};
using TFlowRecA = std::vector<TFlowRec>;

// The float game: sinking bubbles lifted and pushed by the motion just below them.
class TFlow : public TBubbleGame<TFlowRec> {
public:
    explicit TFlow(TMemoLines& memo); // re-seeds the process-wide generator
    // A new game as its start button makes it: three bubbles.
    static std::unique_ptr<TGame> Start(TMemoLines& memo);
    void SetFlow(int len);
    // Moves every bubble in play by one tick; true when none is in play.
    bool hantei(const TBitmap& bmp) override;

private:
    TMemoLines& FMemo;
};

} // namespace awacam
