// Plays a fixed script of frames, threshold changes, missing frames and start presses
// through the native frame tick, and writes every input and every result to stdout, so
// that parity.mjs can feed the same inputs to the WebAssembly tick and compare.
//
// Stream, little-endian 32-bit integers and raw bytes:
//   header: the play rules (count, then field width, height, tick period, silence limit,
//           threshold min, max, start, drag limit, step, page size, start picture width,
//           height, full-screen hint time, text lines, text minimum), the number of games,
//           seed, sprite width, height, sprite B,G,R,A bytes
//   per step: kind (0 tick, 1 + a game's place in the list: its start press, -1 end), then
//     tick: threshold, has frame, [640 x 480 B,G,R bytes], frame count, then for the
//           shown picture and the mask: width, height, B,G,R bytes; then for each game:
//           bubble count (-1: not running) and x, y, flag of each bubble; then the count of
//           the tick's events and each one's game, kind, bubble, x, y; then the camera
//           health's hint, offer and seven figures
//     start: 1 when the game started, 0 when the press was ignored
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "frame_tick.h"
#include "play_rules.h"
#include "random.h"

namespace awacam {
namespace {

const std::size_t Pop = *FindGame("pop");
const std::size_t Float = *FindGame("float");

constexpr std::uint32_t Seed = 20240607;
constexpr int Steps = 260;
constexpr int StillFrom = 100; // the scene holds still from this frame on

void Put(std::int32_t v) {
    std::fwrite(&v, sizeof v, 1, stdout);
}

void PutBytes(const std::uint8_t* p, std::size_t n) {
    std::fwrite(p, 1, n, stdout);
}

void PutPicture(const TBitmap& bmp) {
    Put(bmp.Width());
    Put(bmp.Height());
    if (!bmp.Empty())
        PutBytes(bmp.ScanLine(0), bmp.RowBytes() * bmp.Height());
}

void PutBubbles(const TGame* game) {
    if (!game) {
        Put(-1);
        return;
    }
    Put(game->ALen());
    for (int i = 0; i < game->ALen(); ++i) {
        const TBubble& b = game->Bubble(i);
        Put(b.x);
        Put(b.y);
        Put(b.flag ? 1 : 0);
    }
}

void PutEvents(const std::vector<TTickEvent>& events) {
    Put(static_cast<std::int32_t>(events.size()));
    for (const TTickEvent& e : events)
        for (int v : {static_cast<int>(e.Game), static_cast<int>(e.Event.Kind), e.Event.Bubble,
                      e.Event.x, e.Event.y})
            Put(v);
}

// The camera's hint, its offer and its figures, in the binding's order.
void PutHealth(const TCameraHealth& health) {
    const THealthFigures& f = health.Figures();
    for (int v : {static_cast<int>(health.Hint()), health.Offer(), f.Brightness, f.Spread, f.Marked,
                  f.Changed, f.Still, f.Noise, f.Suggested})
        Put(v);
}

std::uint32_t Hash(std::uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

bool InBox(int x, int y, int left, int top, int w, int h) {
    return x >= left && x < left + w && y >= top && y < top + h;
}

// A still textured background with: a bright block sweeping left and right across the
// middle, a bar sweeping over the whole height, a dark block rising and falling in the
// lower half (wind below the float game's bubbles), a patch that blinks every other frame,
// a strip of sensor noise (right of where wind is felt) strong enough for the threshold to
// matter, and a lighting step
// that happens once and stays. Late in the script only the noise moves, so the floating
// bubbles sink.
TBitmap Scene(int frame) {
    const int i = frame < StillFrom ? frame : StillFrom;
    TBitmap bmp;
    bmp.SetSize(FieldWidth, FieldHeight);
    const int sweep = 40 + (i * 17) % 1040;
    const int blockX = sweep < 520 ? sweep : 1040 - sweep;
    const int lift = (i * 9) % 360;
    const int blockY = 250 + (lift < 180 ? lift : 360 - lift);
    const int barX = (i * 23) % 640;
    const int light = i >= 70 ? 25 : 0;
    for (int y = 0; y < FieldHeight; ++y) {
        std::uint8_t* row = bmp.ScanLine(y);
        for (int x = 0; x < FieldWidth; ++x) {
            const std::uint32_t h = Hash(static_cast<std::uint32_t>(y * FieldWidth + x));
            int c[3] = {static_cast<int>(h & 0x7F) + light, static_cast<int>((h >> 8) & 0x7F),
                        (x + y) / 8 % 128};
            if (InBox(x, y, blockX, 120, 90, 100))
                c[0] = c[1] = c[2] = 240;
            else if (i < StillFrom && InBox(x, y, barX, 0, 30, FieldHeight))
                c[0] = c[2] = 200;
            else if (InBox(x, y, 200 + (i % 3) * 60, blockY, 120, 50))
                c[0] = c[1] = c[2] = 10;
            else if (i < StillFrom && i % 2 == 1 && InBox(x, y, 520, 20, 60, 60))
                c[2] = 250;
            else if (x >= 610 && y >= 300)
                c[1] += static_cast<int>(Hash(h ^ static_cast<std::uint32_t>(frame)) % 70);
            for (int k = 0; k < 3; ++k)
                row[3 * x + k] = static_cast<std::uint8_t>(c[k] > 255 ? 255 : c[k]);
        }
    }
    return bmp;
}

// The 32 x 32 sprite: a disc with a soft rim and every kind of alpha, 0 outside.
TSprite Sprite() {
    TSprite s{32, 32, std::vector<std::uint8_t>(32 * 32 * 4)};
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const int d2 = (2 * x - 31) * (2 * x - 31) + (2 * y - 31) * (2 * y - 31);
            std::uint8_t* p = s.BGRA.data() + 4 * (y * 32 + x);
            p[0] = static_cast<std::uint8_t>(255 - 4 * y);
            p[1] = static_cast<std::uint8_t>(200 + x);
            p[2] = static_cast<std::uint8_t>(8 * x);
            p[3] = d2 > 31 * 31 ? 0 : d2 < 400 ? static_cast<std::uint8_t>(d2 / 8) : 255;
        }
    return s;
}

int Threshold(int step) {
    if (step == 60)
        return 0;
    if (step == 61)
        return 300; // past the byte range the fast kernels take
    if (step >= 30 && step < 50)
        return 20;
    if (step >= 50 && step < 70)
        return 59;
    return step >= 100 ? 33 : 40;
}

bool NoFrame(int step) {
    return step == 1 || step == 40 || step == 41 || step == 90;
}

class TOneFrame : public TFrameSource {
public:
    const TBitmap* Frame = nullptr;
    void GetBitmap(TBitmap& bmp) override {
        if (Frame)
            bmp.Assign(*Frame);
    }
};

int Run() {
    const std::int32_t rules[] = {FieldWidth,        FieldHeight,         TickPeriodMs,
                                  SilenceLimitMs,    ThresholdMin,        ThresholdMax,
                                  ThresholdStart,    ThresholdDragMax,    ThresholdStep,
                                  ThresholdPageSize, StartPictureWidth,   StartPictureHeight,
                                  FullScreenHintMs,  FullScreenTextLines, FullScreenTextMinPixels};
    Put(static_cast<std::int32_t>(std::size(rules)));
    for (const std::int32_t rule : rules)
        Put(rule);
    Put(static_cast<std::int32_t>(GameList().size()));

    FixRandomizeSeed(Seed);
    const TSprite sprite = Sprite();
    Put(static_cast<std::int32_t>(Seed));
    Put(sprite.Width);
    Put(sprite.Height);
    PutBytes(sprite.BGRA.data(), sprite.BGRA.size());

    TFrameTick tick;
    // The start picture until the third frame, as the binding has it.
    TBitmap shown = TFrameTick::StartPicture(), mask = TFrameTick::StartPicture();
    TOneFrame source;
    for (int step = 0, frame = 0; step < Steps; ++step) {
        // The buttons, pressed often: a press while the game runs, or before a frame, is
        // ignored, and a game that ended starts again.
        if (step % 10 == 0 || step == 3) {
            Put(1 + static_cast<std::int32_t>(Pop));
            Put(tick.Start(Pop) ? 1 : 0);
        }
        if (step % 10 == 5) {
            Put(1 + static_cast<std::int32_t>(Float));
            Put(tick.Start(Float) ? 1 : 0);
        }
        const TBitmap current = NoFrame(step) ? TBitmap() : Scene(frame++);
        source.Frame = current.Empty() ? nullptr : &current;
        Put(0);
        Put(Threshold(step));
        Put(current.Empty() ? 0 : 1);
        if (!current.Empty())
            PutBytes(current.ScanLine(0), current.RowBytes() * current.Height());
        tick.ShowWebCam(source, Threshold(step), shown, mask, sprite);
        Put(tick.FrameCount);
        PutPicture(shown);
        PutPicture(mask);
        for (const auto& game : tick.Games)
            PutBubbles(game.get());
        PutEvents(tick.Events());
        PutHealth(tick.Health);
    }
    Put(-1);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

} // namespace
} // namespace awacam

int main() {
    return awacam::Run();
}
