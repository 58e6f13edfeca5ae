#include "awa.h"

#include <algorithm>
#include <utility>

#include "pixel_probe.h"
#include "random.h"

namespace awacam {

namespace {

bool Touched(const TBitmap& bmp, const TAwaRec& b) {
    for (int X = b.x; X < b.x + b.width; ++X) {
        for (int Y = b.y; Y < b.y + b.height; ++Y) {
            // Cleared first so a point the probe does not read counts as still.
            std::uint8_t R = 0, G = 0, B = 0;
            GetPixelRGB(bmp, TPoint{X, Y}, R, G, B);
            if (R == 255)
                return true;
        }
    }
    return false;
}

} // namespace

TAwa::TAwa() {
    Randomize();
}

void TAwa::SetAwa(int len) {
    // A negative count would make the array length meaningless; it means no bubbles.
    FLen = std::max(len, 0);
    FAwa.assign(static_cast<std::size_t>(FLen), TAwaRec{});
    for (auto& b : FAwa) {
        b.x = Random(608);
        b.y = Random(448);
        b.flag = true;
        b.width = 32;
        b.height = 32;
    }
}

void TAwa::SetBubbles(TAwaRecA bubbles) {
    FAwa = std::move(bubbles);
    FLen = static_cast<int>(FAwa.size());
}

bool TAwa::hantei(const TBitmap& bmp) {
    // Highest index first, so where bubbles overlap the one drawn on top pops.
    for (int i = FLen - 1; i >= 0; --i) {
        TAwaRec& b = FAwa[static_cast<std::size_t>(i)];
        if (!b.flag)
            continue;
        if (Touched(bmp, b)) {
            b.flag = false;
            break; // at most one pop per tick
        }
    }
    return std::none_of(FAwa.begin(), FAwa.end(), [](const TAwaRec& b) { return b.flag; });
}

} // namespace awacam
