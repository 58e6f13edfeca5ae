// Runs the same ticks, frames, thresholds and game starts through two tick states, one
// watching the camera's health and one not, and after every tick requires the same
// pictures, masks, history, games, their events and memo: the watch only reads. Also holds its hint
// and offer to their ranges. Input: four bytes a tick (picture, threshold, what happens, grain);
// the pictures are tiles of the whole input.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame_source.h"
#include "frame_tick.h"
#include "play_rules.h"
#include "random.h"
#include "same_picture.h"

namespace {

class TOneFrame : public awacam::TFrameSource {
public:
    const awacam::TBitmap* Frame = nullptr;
    void GetBitmap(awacam::TBitmap& bmp) override {
        if (Frame != nullptr)
            bmp.Assign(*Frame);
    }
};

bool SameGame(const awacam::TGame* a, const awacam::TGame* b) {
    if ((a == nullptr) != (b == nullptr))
        return false;
    if (a == nullptr)
        return true;
    if (a->ALen() != b->ALen())
        return false;
    for (int i = 0; i < a->ALen(); ++i) {
        const awacam::TBubble &p = a->Bubble(i), &q = b->Bubble(i);
        if (p.x != q.x || p.y != q.y || p.flag != q.flag)
            return false;
    }
    return true;
}

bool SameEvents(const awacam::TFrameTick& a, const awacam::TFrameTick& b) {
    if (a.Events().size() != b.Events().size())
        return false;
    for (std::size_t i = 0; i < a.Events().size(); ++i) {
        const awacam::TTickEvent &p = a.Events()[i], &q = b.Events()[i];
        if (p.Game != q.Game || p.Event.Kind != q.Event.Kind || p.Event.Bubble != q.Event.Bubble ||
            p.Event.x != q.Event.x || p.Event.y != q.Event.y)
            return false;
    }
    return true;
}

awacam::TSprite Sprite() {
    awacam::TSprite sprite{32, 32, std::vector<std::uint8_t>(32 * 32 * 4)};
    for (std::size_t i = 0; i < sprite.BGRA.size(); ++i)
        sprite.BGRA[i] = static_cast<std::uint8_t>(i * 5);
    return sprite;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    static const awacam::TSprite sprite = Sprite();
    awacam::FixRandomizeSeed(7);
    awacam::TFrameTick watched, unwatched;
    unwatched.WatchHealth = false;
    awacam::TBitmap shown[2], mask[2], frame;
    frame.SetSize(awacam::FieldWidth, awacam::FieldHeight);
    TOneFrame source;
    // Enough ticks for the watch to raise its hints; each costs two ticks of full frames.
    constexpr std::size_t MaxTicks = 40;
    for (std::size_t t = 0; t < MaxTicks && 4 * t + 4 <= size; ++t) {
        const std::uint8_t* step = data + 4 * t;
        const int threshold =
            awacam::ThresholdMin + step[1] % (awacam::ThresholdMax - awacam::ThresholdMin + 1);
        // 16 x 12 tiles of 40 pixels, from the input at this tick's offset, with grain.
        for (int y = 0; y < frame.Height(); ++y) {
            std::uint8_t* row = frame.ScanLine(y);
            for (int x = 0; x < frame.Width(); ++x) {
                const std::size_t tile = step[0] + (y / 40) * 16 + x / 40;
                const int grain = (x * 7 + y * 13 + step[3]) % (1 + step[3] % 32);
                for (int c = 0; c < 3; ++c)
                    row[3 * x + c] = static_cast<std::uint8_t>(data[(tile + c) % size] + grain);
            }
        }
        source.Frame = step[2] % 5 == 1 ? nullptr : &frame;
        for (awacam::TFrameTick* tick : {&watched, &unwatched}) {
            awacam::RandSeed(step[2]);
            if (step[2] % 5 >= 2)
                tick->Start(step[2] / 5 % awacam::GameList().size());
            const int k = tick == &watched ? 0 : 1;
            tick->ShowWebCam(source, threshold, shown[k], mask[k], sprite);
        }
        if (watched.FrameCount != unwatched.FrameCount || !SamePicture(shown[0], shown[1]) ||
            !SamePicture(mask[0], mask[1]) || !SamePicture(watched.PrevBmp1, unwatched.PrevBmp1) ||
            !SamePicture(watched.PrevBmp2, unwatched.PrevBmp2) || !SameEvents(watched, unwatched) ||
            watched.Memo1.Lines() != unwatched.Memo1.Lines())
            std::abort();
        for (std::size_t g = 0; g < watched.Games.size(); ++g)
            if (!SameGame(watched.Games[g].get(), unwatched.Games[g].get()))
                std::abort();
        const int offer = watched.Health.Offer();
        if (watched.Health.Hint() == awacam::THealthHint::Noisy &&
            (offer < awacam::ThresholdMin || offer > awacam::ThresholdMax))
            std::abort();
    }
    return 0;
}
