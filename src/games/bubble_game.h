#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "game.h"

namespace awacam {

// A game whose state is its array of bubble records TRec (a TBubble and what the game adds).
template <typename TRec> class TBubbleGame : public TGame {
public:
    int ALen() const final { return FLen; }
    const TBubble& Bubble(int i) const final { return FAwa[static_cast<std::size_t>(i)]; }
    const std::vector<TRec>& AAwa() const { return FAwa; }

    // Replaces the layout with given bubbles (tests and scripted play).
    void SetBubbles(std::vector<TRec> bubbles) {
        FAwa = std::move(bubbles);
        FLen = static_cast<int>(FAwa.size());
    }

protected:
    // len fresh bubbles in play, each placed by place(b) in index order. A negative count
    // would make the array length meaningless; it means no bubbles.
    template <typename TPlace> void LayOut(int len, TPlace place) {
        FLen = std::max(len, 0);
        FAwa.assign(static_cast<std::size_t>(FLen), TRec{});
        for (TRec& b : FAwa) {
            place(b);
            b.flag = true;
            b.width = BubbleSide;
            b.height = BubbleSide;
        }
    }

    bool NoneInPlay() const {
        return std::none_of(FAwa.begin(), FAwa.end(), [](const TRec& b) { return b.flag; });
    }

    std::vector<TRec> FAwa;
    int FLen = 0;
};

} // namespace awacam
