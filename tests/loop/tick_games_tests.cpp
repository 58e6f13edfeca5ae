#include <gtest/gtest.h>

#include <string>

#include "awa.h"
#include "bitmaps.h"
#include "flow.h"
#include "frame_tick.h"
#include "pixel_probe.h"
#include "scripted_source.h"

namespace awacam {
namespace {

const std::size_t Pop = *FindGame("pop");
const std::size_t Float = *FindGame("float");

using test::Filled;
using test::Pixel;
using test::TRGB;

constexpr TRGB Gray{90, 90, 90};
constexpr TRGB SpriteColour{10, 200, 30};

// A still gray frame with bright dots that land at the given places once mirrored.
TBitmap Frame(std::initializer_list<TPoint> dots = {}) {
    TBitmap f = Filled(640, 480, Gray);
    for (TPoint p : dots)
        test::SetPixel(f, 639 - p.x, p.y, {250, 250, 250});
    return f;
}

struct TickGames : testing::Test {
    TFrameTick tick;
    test::TScriptedSource source;
    TBitmap shown, maskView;
    TSprite sprite{32, 32, {}};

    TickGames() {
        for (int i = 0; i < 32 * 32; ++i)
            sprite.BGRA.insert(sprite.BGRA.end(),
                               {SpriteColour[2], SpriteColour[1], SpriteColour[0], 255});
    }
    void Tick(const TBitmap& frame) {
        source.Push(frame);
        tick.ShowWebCam(source, 40, shown, maskView, sprite);
    }
    // Dots seen on one frame only are motion on the next tick, where that frame is the
    // middle one of the three.
    void Blip(std::initializer_list<TPoint> dots) {
        Tick(Frame(dots));
        Tick(Frame());
    }
    bool Drawn(int x, int y) const { return Pixel(shown, x, y) == SpriteColour; }
};

TEST_F(TickGames, StartsOnlyAfterAFrameAndOnlyOneOfEachKind) {
    EXPECT_FALSE(tick.Start(Pop));
    EXPECT_FALSE(tick.Start(Float));
    Tick(Frame());
    EXPECT_TRUE(tick.Start(Pop));
    EXPECT_FALSE(tick.Start(Pop));
    EXPECT_TRUE(tick.Start(Float));
    EXPECT_FALSE(tick.Start(Float));
    ASSERT_TRUE(tick.Game<TAwa>() && tick.Game<TFlow>());
    EXPECT_GE(tick.Game<TAwa>()->ALen(), 10);
    EXPECT_LE(tick.Game<TAwa>()->ALen(), 29);
    EXPECT_EQ(tick.Game<TFlow>()->ALen(), 3);
}

TEST_F(TickGames, BothGamesJudgeTheSameMaskThenDrawWhereTheJudgementLeftThem) {
    Tick(Frame());
    Tick(Frame());
    ASSERT_TRUE(tick.Start(Pop) && tick.Start(Float));
    tick.Game<TAwa>()->SetBubbles({{100, 100, true, 32, 32}, {300, 300, true, 32, 32}});
    tick.Game<TFlow>()->SetBubbles({{{400, 100, true}, 0, 0}});

    Tick(Frame()); // a still tick: nothing pops, the float bubble sinks by 1
    EXPECT_TRUE(Drawn(100, 100) && Drawn(131, 131) && Drawn(300, 300));
    const TFlowRec& f = tick.Game<TFlow>()->AAwa()[0];
    EXPECT_EQ(f.y, 101);
    EXPECT_TRUE(Drawn(f.x, f.y) && Drawn(f.x + 31, f.y + 31));
    EXPECT_EQ(tick.Memo1.Lines().back(), "0:0");

    // One mask with motion inside the first pop bubble and just below the float bubble.
    // The float bubble sinks 2 more on the tick that shows the dots to the camera.
    Blip({{110, 110}, {f.x + 16, 140}});
    EXPECT_FALSE(Drawn(100, 100)); // popped on this tick, so not drawn
    EXPECT_TRUE(Drawn(300, 300));
    EXPECT_EQ(tick.Game<TAwa>()->AAwa()[1].flag, true);
    const std::string& wind = tick.Memo1.Lines().back();
    EXPECT_EQ(wind.substr(wind.find(':')), ":35") << wind; // 103 + 32 + 40 - 140
    EXPECT_EQ(tick.Game<TFlow>()->AAwa()[0].y, 103);       // lifted: yy 2 - 3 + 1 = 0

    // The last pop ends the game on its tick: none of its bubbles is drawn, a new one starts.
    Blip({{310, 310}});
    EXPECT_FALSE(tick.Game<TAwa>());
    EXPECT_FALSE(Drawn(300, 300));
    EXPECT_TRUE(tick.Start(Pop));
    tick.Games[Pop].reset(); // its random bubbles could cover the place looked at below

    // A float bubble lost at the bottom ends that game the same way.
    tick.Game<TFlow>()->SetBubbles({{{200, 444, true}, 0, 4}});
    Tick(Frame());
    EXPECT_FALSE(tick.Game<TFlow>());
    EXPECT_FALSE(Drawn(200, 448));
    EXPECT_TRUE(tick.Start(Float));
}

// The sprite's halves differ in colour, so where one bubble's left half lies over another's
// right half the colour shows which was drawn last.
TEST_F(TickGames, FloatBubblesAreDrawnOverPopBubblesAndHigherIndicesOverLower) {
    constexpr TRGB Left{200, 30, 30}, Right{30, 30, 200};
    sprite.BGRA.clear();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const TRGB c = x < 16 ? Left : Right;
            sprite.BGRA.insert(sprite.BGRA.end(), {c[2], c[1], c[0], 255});
        }
    Tick(Frame());
    Tick(Frame());
    ASSERT_TRUE(tick.Start(Pop) && tick.Start(Float));
    tick.Game<TAwa>()->SetBubbles(
        {{100, 100, true, 32, 32}, {116, 100, true, 32, 32}, {300, 300, true, 32, 32}});
    tick.Game<TFlow>()->SetBubbles(
        {{{316, 299, true}, 0, 0}, {{400, 100, true}, 0, 0}, {{416, 100, true}, 0, 0}});
    Tick(Frame()); // still: nothing pops; the float bubbles sink 1 and may drift 1 left

    EXPECT_EQ(Pixel(shown, 120, 110), Left); // pop bubble 1 over pop bubble 0
    const TFlowRecA& f = tick.Game<TFlow>()->AAwa();
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(Pixel(shown, f[0].x + 4, f[0].y + 4), Left); // float bubble over pop bubble 2
    EXPECT_EQ(Pixel(shown, f[2].x + 4, f[2].y + 4), Left); // float bubble 2 over float bubble 1
    // The places looked at lie in the right half of the bubble drawn first.
    EXPECT_GE(f[0].x + 4, 300 + 16);
    EXPECT_LE(f[0].x + 4, 300 + 31);
    EXPECT_GE(f[2].x - f[1].x, 12);
    EXPECT_LE(f[2].x - f[1].x, 27);
}

// The tick's events as "game kind bubble@x,y", in order.
std::string Told(const TFrameTick& tick) {
    static constexpr const char* Kinds[] = {"popped", "lost", "ended"};
    std::string told;
    for (const TTickEvent& e : tick.Events()) {
        if (!told.empty())
            told += "; ";
        told += std::string(GameList()[e.Game].Id) + " " + Kinds[e.Event.Kind];
        if (e.Event.Kind != TGameEvent::Ended)
            told += " " + std::to_string(e.Event.Bubble) + "@" + std::to_string(e.Event.x) + "," +
                    std::to_string(e.Event.y);
    }
    return told;
}

TEST_F(TickGames, TellsWhatHappenedOnEachTick) {
    Tick(Frame());
    Tick(Frame());
    ASSERT_TRUE(tick.Start(Pop) && tick.Start(Float));
    tick.Game<TAwa>()->SetBubbles({{100, 100, true}, {300, 300, true}});
    tick.Game<TFlow>()->SetBubbles({{{400, 447, true}, 0, 4}, {{200, 100, true}, 0, 0}});

    Tick(Frame()); // still: the low float bubble sinks past the bottom
    const int lostAt = tick.Game<TFlow>()->AAwa()[0].x; // it may have drifted left
    EXPECT_EQ(Told(tick), "float lost 0@" + std::to_string(lostAt) + ",451");
    Tick(Frame());
    EXPECT_EQ(Told(tick), "");
    Blip({{110, 110}});
    EXPECT_EQ(Told(tick), "pop popped 0@100,100");
    source.PushNothing();
    tick.ShowWebCam(source, 40, shown, maskView, sprite);
    EXPECT_EQ(Told(tick), "") << "a tick without a frame tells nothing";
    Blip({{310, 310}});
    EXPECT_EQ(Told(tick), "pop popped 1@300,300; pop ended");

    tick.Game<TFlow>()->SetBubbles({{{200, 447, true}, 0, 4}});
    Tick(Frame());
    const std::string told = Told(tick); // the last bubble lost, the game ends after it
    EXPECT_TRUE(told.starts_with("float lost 0@") && told.ends_with(",451; float ended")) << told;
    EXPECT_FALSE(tick.Game<TFlow>());
}

TEST_F(TickGames, NoFrameLeavesTheGamesAlone) {
    Tick(Frame());
    Tick(Frame());
    ASSERT_TRUE(tick.Start(Float));
    const TFlowRecA before = tick.Game<TFlow>()->AAwa();
    const std::size_t lines = tick.Memo1.Lines().size();
    source.PushNothing();
    tick.ShowWebCam(source, 40, shown, maskView, sprite);
    EXPECT_EQ(tick.Memo1.Lines().size(), lines);
    EXPECT_EQ(tick.Game<TFlow>()->AAwa()[0].y, before[0].y);
}

} // namespace
} // namespace awacam
