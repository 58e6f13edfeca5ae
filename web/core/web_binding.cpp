// The core's entry points for the page: plain C functions over four-byte-a-pixel buffers in
// the module's memory, which the page views through HEAPU8.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "camera_health.h"
#include "frame_tick.h"
#include "full_screen_keys.h"
#include "game_list.h"
#include "game_sounds.h"
#include "health_report.h"
#include "json_text.h"
#include "play_rules.h"
#include "random.h"
#include "rgba.h"

namespace awacam {
namespace {

constexpr int MaxSpriteSide = 1024;
constexpr std::size_t FieldRgbaBytes = std::size_t{FieldWidth} * FieldHeight * 4;

// How the page's frame is laid out, as web_tick takes it: read back from a canvas, or
// copied by the browser from a video frame. The page has them from web_codes().
constexpr int NoFrame = 0;
constexpr int RgbaFrame = 1;
constexpr int BgrxFrame = 2;

// The page's frame, handed to the tick as the newest one when there is one.
class TPageSource : public TFrameSource {
public:
    std::vector<std::uint8_t> Pixels = std::vector<std::uint8_t>(FieldRgbaBytes);
    int Layout = NoFrame;

    void GetBitmap(TBitmap& bmp) override {
        if (Layout == NoFrame)
            return;
        bmp.SetSize(FieldWidth, FieldHeight);
        (Layout == RgbaFrame ? RgbaToBgr : BgrxToBgr)(Pixels.data(), FieldWidth * FieldHeight,
                                                      bmp.ScanLine(0));
    }
    // Flipped while converted: one pass over the frame, not two.
    void GetMirroredBitmap(TBitmap& bmp) override {
        if (Layout == NoFrame)
            return;
        bmp.SetSize(FieldWidth, FieldHeight);
        (Layout == RgbaFrame ? RgbaToBgrMirrored : BgrxToBgrMirrored)(Pixels.data(), FieldWidth,
                                                                      FieldHeight, bmp.ScanLine(0));
    }
};

// A picture as the tick keeps it and as the page reads it. The page's copy is made when it
// asks for it, so a picture it never reads (the mask, usually) costs nothing.
struct TView {
    TBitmap Bmp = TFrameTick::StartPicture();
    bool Stale = true;

    std::uint8_t* Rgba() {
        if (Stale) {
            // Rows are stored without padding, so the picture is one run of pixels. Read
            // through const: a picture may share its storage with the tick's own (the mask
            // does), and a writable row would copy it.
            BgrToRgba(std::as_const(Bmp).ScanLine(0), Bmp.Width() * Bmp.Height(), FRgba.data());
            Stale = false;
        }
        return FRgba.data();
    }

private:
    // Room for the largest picture from the start, so the page's view of it never moves.
    std::vector<std::uint8_t> FRgba = std::vector<std::uint8_t>(FieldRgbaBytes);
};

struct TWeb {
    TFrameTick Tick;
    TPageSource Source;
    TView Shown, Mask;
    TSprite Sprite;
    int SpriteWidth = 0, SpriteHeight = 0;
    std::vector<std::uint8_t> SpriteRgba;
};

// The games' sounds, made once, indexed as TSound.
const std::vector<std::int16_t>* Sound(int sound) {
    static const std::vector<std::vector<std::int16_t>> sounds = [] {
        std::vector<std::vector<std::int16_t>> all;
        for (TSound s : AllSounds)
            all.push_back(SoundSamples(s));
        return all;
    }();
    return sound >= 0 && sound < static_cast<int>(sounds.size()) ? &sounds[sound] : nullptr;
}

TWeb& Web() {
    static TWeb web;
    return web;
}

// The running game of entry game, or null for one not running or not in the list.
const TGame* Running(int game) {
    const auto& games = Web().Tick.Games;
    return game >= 0 && static_cast<std::size_t>(game) < games.size()
               ? games[static_cast<std::size_t>(game)].get()
               : nullptr;
}

int BubbleField(const TGame* g, int i, int field) {
    if (!g || i < 0 || i >= g->ALen())
        return -1;
    const TBubble& b = g->Bubble(i);
    switch (field) {
    case 0:
        return b.x;
    case 1:
        return b.y;
    case 2:
        return b.flag ? 1 : 0;
    default:
        return -1;
    }
}

// The games as the page offers them, in the list's order: web_start and web_bubbles take
// a game by its place here.
std::string GamesJson() {
    return JsonArray(GameList(), [](const TGameEntry& game) {
        return JsonObject({
            {"id", game.Id},
            {"button", game.Button},
            {"key", std::string_view(&game.Key, 1)},
        });
    });
}

std::string_view EventName(TGameEvent::TKind kind) {
    switch (kind) {
    case TGameEvent::Popped:
        return "popped";
    case TGameEvent::Lost:
        return "lost";
    case TGameEvent::Ended:
        return "ended";
    }
    return "";
}

std::string EventsJson(const std::vector<TTickEvent>& events) {
    return JsonArray(events, [](const TTickEvent& e) {
        return JsonObject({
            {"game", GameList()[e.Game].Id},
            {"kind", EventName(e.Event.Kind)},
            {"bubble", e.Event.Bubble},
            {"x", e.Event.x},
            {"y", e.Event.y},
            {"sound", static_cast<int>(SoundOf(e.Event.Kind))},
        });
    });
}

// The play rules by name, and the binding's own sprite limit.
std::string RulesJson() {
    return JsonObject({
        {"fieldWidth", FieldWidth},
        {"fieldHeight", FieldHeight},
        {"tickPeriodMs", TickPeriodMs},
        {"silenceLimitMs", SilenceLimitMs},
        {"endSignMs", EndSignMs},
        {"endSignTextPixels", EndSignTextPixels},
        {"thresholdMin", ThresholdMin},
        {"thresholdMax", ThresholdMax},
        {"thresholdStart", ThresholdStart},
        {"thresholdDragMax", ThresholdDragMax},
        {"thresholdStep", ThresholdStep},
        {"thresholdPageSize", ThresholdPageSize},
        {"startPictureWidth", StartPictureWidth},
        {"startPictureHeight", StartPictureHeight},
        {"fullScreenHintMs", FullScreenHintMs},
        {"fullScreenTextLines", FullScreenTextLines},
        {"fullScreenTextMinPixels", FullScreenTextMinPixels},
        {"maxSpriteSide", MaxSpriteSide},
        {"games", TJson::Written(GamesJson())},
    });
}

const char* ActionName(TScreenKeyAction action) {
    switch (action) {
    case TScreenKeyAction::FullScreen:
        return "fullScreen";
    case TScreenKeyAction::Leave:
        return "leave";
    case TScreenKeyAction::Threshold:
        return "threshold";
    case TScreenKeyAction::Offer:
        return "offer";
    }
    return "";
}

// The full-screen keys, each one's name and what it does.
std::string ScreenKeysJson() {
    return JsonArray(ScreenKeys, [](const TScreenKey& key) {
        return JsonObject({{"key", std::string_view(key.Name)},
                           {"action", std::string_view(ActionName(key.Action))}});
    });
}

// The codes the page passes and reads, by the names it knows them by: the frame layouts
// web_tick takes, the hints web_health gives, and the full-screen keys.
std::string CodesJson() {
    const auto code = [](THealthHint hint) { return static_cast<int>(hint); };
    return JsonObject({
        {"layout", TJson::Written(JsonObject({{"RGBA", RgbaFrame}, {"BGRX", BgrxFrame}}))},
        {"hint", TJson::Written(JsonObject({
                     {"None", code(THealthHint::None)},
                     {"Dark", code(THealthHint::Dark)},
                     {"Covered", code(THealthHint::Covered)},
                     {"Noisy", code(THealthHint::Noisy)},
                     {"BigChange", code(THealthHint::BigChange)},
                     {"TooNoisy", code(THealthHint::TooNoisy)},
                     {"BigChangePopped", code(THealthHint::BigChangePopped)},
                 }))},
        {"screenKeys", TJson::Written(ScreenKeysJson())},
    });
}

// The camera's hint, its offer and the figures behind them, by name.
std::string HealthJson(const TCameraHealth& health) {
    const THealthFigures& f = health.Figures();
    return JsonObject({
        {"hint", static_cast<int>(health.Hint())},
        {"offer", health.Offer()},
        {"brightness", f.Brightness},
        {"spread", f.Spread},
        {"marked", f.Marked},
        {"changed", f.Changed},
        {"still", f.Still},
        {"noise", f.Noise},
        {"suggested", f.Suggested},
    });
}

} // namespace
} // namespace awacam

using namespace awacam;

extern "C" {

// The play rules, a NUL-terminated JSON object of named whole numbers.
EMSCRIPTEN_KEEPALIVE const char* web_rules() {
    static const std::string json = RulesJson();
    return json.c_str();
}

// The codes by name (CodesJson), a NUL-terminated JSON object.
EMSCRIPTEN_KEEPALIVE const char* web_codes() {
    static const std::string json = CodesJson();
    return json.c_str();
}

// Where the page puts the next frame, fieldWidth x fieldHeight pixels of four bytes.
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_frame() {
    return Web().Source.Pixels.data();
}

// A size outside 1..1024 gets no buffer (null), and the sprite stays as it was.
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_sprite_rgba(int w, int h) {
    TWeb& web = Web();
    if (w < 1 || h < 1 || w > MaxSpriteSide || h > MaxSpriteSide)
        return nullptr;
    web.SpriteWidth = w;
    web.SpriteHeight = h;
    web.SpriteRgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    return web.SpriteRgba.data();
}

EMSCRIPTEN_KEEPALIVE void web_sprite_commit() {
    TWeb& web = Web();
    if (web.SpriteRgba.empty())
        return;
    TSprite sprite{web.SpriteWidth, web.SpriteHeight,
                   std::vector<std::uint8_t>(web.SpriteRgba.size())};
    SwapRedBlue(web.SpriteRgba.data(), web.SpriteWidth * web.SpriteHeight, sprite.BGRA.data());
    web.Sprite = std::move(sprite);
}

// layout: how web_frame() holds this tick's frame, or NoFrame; an unknown one is no frame.
EMSCRIPTEN_KEEPALIVE void web_tick(int threshold, int layout) {
    TWeb& web = Web();
    const bool hasFrame = layout == RgbaFrame || layout == BgrxFrame;
    // Only a tick in the steady state changes the pictures; the warm-up ticks and the ones
    // without a frame leave them.
    const bool steady = web.Tick.FrameCount == 2 && hasFrame;
    web.Source.Layout = hasFrame ? layout : NoFrame;
    web.Tick.ShowWebCam(web.Source, threshold, web.Shown.Bmp, web.Mask.Bmp, web.Sprite);
    if (steady)
        web.Shown.Stale = web.Mask.Stale = true;
}

// The shown picture (and the mask, below) is brought up to date by its _rgba call, so call
// it after each tick before reading the pixels; the pointers never change.
EMSCRIPTEN_KEEPALIVE std::uint8_t* web_shown_rgba() {
    return Web().Shown.Rgba();
}
EMSCRIPTEN_KEEPALIVE int web_shown_width() {
    return Web().Shown.Bmp.Width();
}
EMSCRIPTEN_KEEPALIVE int web_shown_height() {
    return Web().Shown.Bmp.Height();
}

// game: its place in the rules' games; 1 when it started.
EMSCRIPTEN_KEEPALIVE int web_start(int game) {
    return game >= 0 && Web().Tick.Start(static_cast<std::size_t>(game)) ? 1 : 0;
}

// game: its place in the rules' games; 1 while it runs.
EMSCRIPTEN_KEEPALIVE int web_running(int game) {
    return Running(game) ? 1 : 0;
}

// What the games did on the last tick, a NUL-terminated JSON array of {game, kind, bubble,
// x, y, sound}: game its id, kind popped, lost or ended, the bubble's index and place (-1
// and 0, 0 for an end), and the sound that answers it (web_sound_samples).
EMSCRIPTEN_KEEPALIVE const char* web_events() {
    static std::string json;
    json = EventsJson(Web().Tick.Events());
    return json.c_str();
}

// The camera's health after the last tick, a NUL-terminated JSON object: the hint (its
// code in web_codes()), the threshold the noisy hint offers, and the figures behind it by
// name.
EMSCRIPTEN_KEEPALIVE const char* web_health() {
    static std::string json;
    json = HealthJson(Web().Tick.Health);
    return json.c_str();
}

// The line the desktop writes for testers, NUL-terminated; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* web_health_report(int threshold) {
    static std::string line;
    line = HealthReport(Web().Tick.Health, threshold);
    return line.c_str();
}

// The games' sounds as mono 16-bit samples at web_sound_rate(), sound a TSound (null and
// 0 for another); the samples stay where they are for the module's life.
EMSCRIPTEN_KEEPALIVE const std::int16_t* web_sound_samples(int sound) {
    return Sound(sound) ? Sound(sound)->data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int web_sound_length(int sound) {
    return Sound(sound) ? static_cast<int>(Sound(sound)->size()) : 0;
}
EMSCRIPTEN_KEEPALIVE int web_sound_rate() {
    return SoundRate;
}

// For tests only, the page calls none of these: the tick's state, the games' bubbles, the
// mask and a fixed seed.
EMSCRIPTEN_KEEPALIVE int web_frame_count() {
    return Web().Tick.FrameCount;
}

EMSCRIPTEN_KEEPALIVE int web_bubbles(int game) {
    const TGame* g = Running(game);
    return g ? g->ALen() : -1;
}

// -1 for a game that is not running, an index out of range or an unknown field.
EMSCRIPTEN_KEEPALIVE int web_bubble(int game, int i, int field) {
    return BubbleField(Running(game), i, field);
}

EMSCRIPTEN_KEEPALIVE std::uint8_t* web_mask_rgba() {
    return Web().Mask.Rgba();
}
EMSCRIPTEN_KEEPALIVE int web_mask_width() {
    return Web().Mask.Bmp.Width();
}
EMSCRIPTEN_KEEPALIVE int web_mask_height() {
    return Web().Mask.Bmp.Height();
}

EMSCRIPTEN_KEEPALIVE void web_seed(std::uint32_t seed) {
    FixRandomizeSeed(seed);
}

} // extern "C"
