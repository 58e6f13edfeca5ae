#pragma once

#include <memory>
#include <vector>

#include "bubble_game.h"
#include "memo_lines.h"

namespace awacam {

struct TAwaRec : TBubble {};
using TAwaRecA = std::vector<TAwaRec>;

// The pop game: bubbles that pop, at most one per tick, where the motion mask touches them.
class TAwa : public TBubbleGame<TAwaRec> {
public:
    TAwa(); // re-seeds the process-wide generator
    // A new game as its start button makes it: FewestBubbles to MostBubbles bubbles.
    static constexpr int FewestBubbles = 10;
    static constexpr int MostBubbles = 29;
    static std::unique_ptr<TGame> Start(TMemoLines& memo);
    void SetAwa(int len);
    // Pops at most one touched bubble; true when none is alive.
    bool hantei(const TBitmap& bmp) override;
};

} // namespace awacam
