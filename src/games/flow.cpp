#include "flow.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "field.h"
#include "pixel_probe.h"
#include "random.h"

namespace awacam {

namespace {

constexpr int Reach = 60; // columns either side of the bubble's left edge
constexpr int Below = 40; // rows under the bubble

// The motion under a bubble, summed: sx leans it away from the moved pixels' side of its
// centre, sy grows with how close below it they are.
struct TWind {
    int sx = 0;
    int sy = 0;
};

TWind WindBelow(const TBitmap& bmp, const TFlowRec& b) {
    const int w = b.width;
    const int h = b.height;
    const int xs = std::max(0, b.x - Reach);
    const int xe = std::min(b.x + Reach, FieldWidth - w);
    const int ys = std::max(0, b.y + h);
    const int ye = std::clamp(b.y + h + Below, 0, FieldHeight - h);

    TWind wind;
    for (int X = xs; X <= xe; ++X) {
        for (int Y = ys; Y <= ye; ++Y) {
            // Cleared first so a point the probe does not read counts as still.
            std::uint8_t R = 0, G = 0, B = 0;
            GetPixelRGB(bmp, TPoint{X, Y}, R, G, B);
            if (R != 255)
                continue;
            wind.sx += b.x + w / 2 - X;
            wind.sy += b.y + h + Below - Y;
        }
    }
    return wind;
}

// The wind changes the velocities; a sideways sum beyond 100 counts as one step only.
void Blow(TWind wind, TFlowRec& b) {
    if (wind.sx > 100)
        wind.sx = 1;
    if (wind.sx < -100)
        wind.sx = -1;
    b.xx += wind.sx;

    if (wind.sy > 0)
        wind.sy = 1;
    b.yy = b.yy - 3 * wind.sy + 1;
}

// Now and then a bubble gains a step of speed to the left; the drift never pushes right.
void Drift(TFlowRec& b) {
    if (Random(8) == 0) {
        const int r = Random(2);
        b.xx += r - 1;
    }
}

void ClampSpeed(TFlowRec& b) {
    if (b.xx > 5)
        b.xx = 5;
    if (b.xx < -5)
        b.xx = -5;
    if (b.yy > 4)
        b.yy = 4;
    if (b.yy < -10)
        b.yy = -10;
}

// Moves by the velocities: the top holds, the sides bounce, the bottom loses the bubble.
void Move(TFlowRec& b) {
    b.x += b.xx;
    b.y += b.yy;

    if (b.y <= 0)
        b.y = 0;
    if (b.x < 0) {
        b.x = 0;
        b.xx = -b.xx;
    }
    if (b.x > FieldWidth - b.width) {
        b.x = FieldWidth - b.width;
        b.xx = -b.xx;
    }
    if (b.y >= FieldHeight - b.height)
        b.flag = false;
}

// Moves one bubble by one tick; the wind is the motion just below it.
void Step(const TBitmap& bmp, TFlowRec& b, TMemoLines& memo) {
    const TWind wind = WindBelow(bmp, b);
    memo.Add(std::to_string(wind.sx) + ":" + std::to_string(wind.sy));
    Blow(wind, b);
    Drift(b);
    ClampSpeed(b);
    Move(b);
}

} // namespace

TFlow::TFlow(TMemoLines& memo) : FMemo(memo) {
    Randomize();
}

std::unique_ptr<TGame> TFlow::Start(TMemoLines& memo) {
    auto game = std::make_unique<TFlow>(memo);
    game->SetFlow(3);
    return game;
}

void TFlow::SetFlow(int len) {
    LayOut(len, [](TFlowRec& b) {
        b.x = Random(FieldWidth - BubbleSide);
        b.y = Random(200) + 32;
        b.xx = Random(3) - 2;
        b.yy = Random(3) - 2;
    });
}

bool TFlow::hantei(const TBitmap& bmp) {
    // Every bubble, highest index first: the shared generator is drawn in this order.
    for (int i = FLen - 1; i >= 0; --i) {
        TFlowRec& b = FAwa[static_cast<std::size_t>(i)];
        if (!b.flag)
            continue;
        Step(bmp, b, FMemo);
        if (!b.flag)
            Happened(TGameEvent::Lost, i);
    }
    return NoneInPlay();
}

} // namespace awacam
