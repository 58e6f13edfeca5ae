#pragma once

#include <utility>
#include <vector>

#include "bubble.h"
#include "frame_image.h"

namespace awacam {

// What a game did on one judgement, for a front end to show or sound.
struct TGameEvent {
    enum TKind { Popped, Lost, Ended };
    TKind Kind = Popped;
    int Bubble = -1; // the bubble's index; -1 for the game's end
    int x = 0;       // where the bubble was when it went
    int y = 0;
};

// What the frame tick needs of a game: it judges each tick's motion mask, shows its bubbles,
// says when it is over, and tells what happened to its bubbles.
class TGame {
public:
    virtual ~TGame() = default;

    // Judges one motion mask of the field; true when the game is over.
    virtual bool hantei(const TBitmap& bmp) = 0;
    // The bubbles to draw: those whose flag is set, in index order.
    virtual int ALen() const = 0;
    virtual const TBubble& Bubble(int i) const = 0;

    // The bubbles popped or lost since the last call, in the order they went. The end
    // itself is hantei's answer.
    std::vector<TGameEvent> TakeEvents() { return std::exchange(FEvents, {}); }

protected:
    void Happened(TGameEvent::TKind kind, int i) {
        const TBubble& b = Bubble(i);
        FEvents.push_back({kind, i, b.x, b.y});
    }

private:
    std::vector<TGameEvent> FEvents;
};

} // namespace awacam
