#include "flow.h"

#include <algorithm>
#include <string>
#include <utility>

#include "field.h"
#include "pixel_probe.h"
#include "random.h"

namespace awacam {

namespace {

constexpr int Reach = 60; // columns either side of the bubble's left edge
constexpr int Below = 40; // rows under the bubble

// Moves one bubble by one tick; the wind is the motion just below it.
void Step(const TBitmap& bmp, TFlowRec& b, TMemoLines& memo) {
    const int w = b.width;
    const int h = b.height;

    const int xs = std::max(0, b.x - Reach);
    const int xe = std::min(b.x + Reach, FieldWidth - w);
    const int ys = std::max(0, b.y + h);
    int ye = b.y + h + Below;
    if (ye < 0)
        ye = 0;
    if (ye > FieldHeight - h)
        ye = FieldHeight - h;

    int sx = 0;
    int sy = 0;
    for (int X = xs; X <= xe; ++X) {
        for (int Y = ys; Y <= ye; ++Y) {
            // Cleared first so a point the probe does not read counts as still.
            std::uint8_t R = 0, G = 0, B = 0;
            GetPixelRGB(bmp, TPoint{X, Y}, R, G, B);
            if (R != 255)
                continue;
            sx += b.x + w / 2 - X;
            sy += b.y + h + Below - Y;
        }
    }

    memo.Add(std::to_string(sx) + ":" + std::to_string(sy));

    if (sx > 100)
        sx = 1;
    if (sx < -100)
        sx = -1;
    b.xx += sx;

    if (sy > 0)
        sy = 1;
    b.yy = b.yy - 3 * sy + 1;

    if (Random(8) == 0) {
        const int r = Random(2);
        b.xx += r - 1;
    }

    if (b.xx > 5)
        b.xx = 5;
    if (b.xx < -5)
        b.xx = -5;
    if (b.yy > 4)
        b.yy = 4;
    if (b.yy < -10)
        b.yy = -10;

    b.x += b.xx;
    b.y += b.yy;

    if (b.y <= 0)
        b.y = 0;
    if (b.x < 0) {
        b.x = 0;
        b.xx = -b.xx;
    }
    if (b.x > FieldWidth - w) {
        b.x = FieldWidth - w;
        b.xx = -b.xx;
    }
    if (b.y >= FieldHeight - h)
        b.flag = false;
}

} // namespace

TFlow::TFlow(TMemoLines& memo) : FMemo(memo) {
    Randomize();
}

void TFlow::SetFlow(int len) {
    // A negative count would make the array length meaningless; it means no bubbles.
    FLen = std::max(len, 0);
    FAwa.assign(static_cast<std::size_t>(FLen), TFlowRec{});
    for (auto& b : FAwa) {
        b.x = Random(608);
        b.y = Random(200) + 32;
        b.xx = Random(3) - 2;
        b.yy = Random(3) - 2;
        b.flag = true;
        b.width = 32;
        b.height = 32;
    }
}

void TFlow::SetBubbles(TFlowRecA bubbles) {
    FAwa = std::move(bubbles);
    FLen = static_cast<int>(FAwa.size());
}

bool TFlow::hantei(const TBitmap& bmp) {
    // Every bubble, highest index first: the shared generator is drawn in this order.
    for (int i = FLen - 1; i >= 0; --i) {
        TFlowRec& b = FAwa[static_cast<std::size_t>(i)];
        if (b.flag)
            Step(bmp, b, FMemo);
    }
    return std::none_of(FAwa.begin(), FAwa.end(), [](const TFlowRec& b) { return b.flag; });
}

} // namespace awacam
