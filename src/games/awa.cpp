#include "awa.h"

#include <cstddef>
#include <cstdint>
#include <memory>

#include "field.h"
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

std::unique_ptr<TGame> TAwa::Start(TMemoLines&) {
    auto game = std::make_unique<TAwa>();
    game->SetAwa(Random(MostBubbles - FewestBubbles + 1) + FewestBubbles);
    return game;
}

void TAwa::SetAwa(int len) {
    LayOut(len, [](TAwaRec& b) {
        b.x = Random(FieldWidth - BubbleSide);
        b.y = Random(FieldHeight - BubbleSide);
    });
}

bool TAwa::hantei(const TBitmap& bmp) {
    // Highest index first, so where bubbles overlap the one drawn on top pops.
    for (int i = FLen - 1; i >= 0; --i) {
        TAwaRec& b = FAwa[static_cast<std::size_t>(i)];
        if (!b.flag)
            continue;
        if (Touched(bmp, b)) {
            b.flag = false;
            Happened(TGameEvent::Popped, i);
            break; // at most one pop per tick
        }
    }
    return NoneInPlay();
}

} // namespace awacam
