// The camera's health through the real tick, on footage made by ffmpeg: clean, noisy,
// dark, covered and a sudden change, each rated in time and only for as long as it lasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "awa.h"
#include "flow.h"
#include "footage.h"
#include "frame_tick.h"
#include "health_report.h"
#include "random.h"

namespace awacam::health {
namespace {

const std::size_t Pop = *FindGame("pop");
const std::size_t Float = *FindGame("float");

constexpr int TicksPerSecond = 10;

struct TRun {
    TFootage source;
    TFrameTick tick;
    int threshold = 40;
    TBitmap shown, maskView;
    TSprite sprite{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 0)};
    std::vector<THealthHint> hints; // one per tick

    TRun(const std::string& graph, int seconds) : source(graph, seconds * TicksPerSecond) {}
    void Ticks(double seconds) {
        for (int i = 0; i < std::lround(seconds * TicksPerSecond); ++i) {
            tick.ShowWebCam(source, threshold, shown, maskView, sprite);
            hints.push_back(tick.Health.Hint());
        }
    }
    // The hints told from second `from` up to second `to`.
    std::vector<THealthHint> Told(double from, double to) const {
        std::vector<THealthHint> told;
        for (int i = static_cast<int>(from * TicksPerSecond);
             i < std::min<int>(to * TicksPerSecond, hints.size()); ++i)
            if (told.empty() || told.back() != hints[i])
                told.push_back(hints[i]);
        return told;
    }
};

std::string Names(const std::vector<THealthHint>& hints) {
    std::string s;
    for (auto h : hints)
        s += std::string(s.empty() ? "" : ", ") + HealthHintName(h);
    return s;
}

TEST(CameraHealth, CleanFootageGetsNoHintEver) {
    for (const auto& [scene, threshold] : std::vector<std::pair<std::string, int>>{
             {Still, 20}, {Still, 40}, {Moving, 20}, {Moving, 40}, {Hand, 40}}) {
        TRun run(scene, 30);
        run.threshold = threshold;
        run.Ticks(30);
        EXPECT_EQ(Names(run.Told(0, 30)), "none") << scene << " at " << threshold;
    }
}

// Each degraded for 8 s, then clean: its hint, and no other, within 4 s, and gone within
// 4 s of the picture turning clean. A picture turning bright again is a light switched on,
// which is told briefly as such.
TEST(CameraHealth, EachDegradedPictureIsToldInTimeAndClears) {
    struct TCase {
        std::string graph;
        int threshold;
        THealthHint hint;
        std::string afterwards;
    };
    const std::vector<TCase> cases{
        {NoisyUntil(Still, 4, 8), 20, THealthHint::Noisy, "noisy, none"},
        {NoisyUntil(Still, 6, 8), 30, THealthHint::Noisy, "noisy, none"},
        {NoisyUntil(Still, 12, 8), 40, THealthHint::Noisy, "noisy, none"},
        {NoisyUntil(Still, 20, 8), 40, THealthHint::Noisy, "noisy, none"},
        {NoisyUntil(Hand, 8, 8), 40, THealthHint::Noisy, "noisy, none"},
        {Scaled(Still, 0.16, 8), 40, THealthHint::Dark, "big-change, none"},
        {Scaled(Moving, 0.16, 8), 40, THealthHint::Dark, "big-change, none"},
        {Scaled(Still, 0.02, 8), 40, THealthHint::Covered, "big-change, none"},
    };
    for (const auto& c : cases) {
        TRun run(c.graph, 16);
        run.threshold = c.threshold;
        run.Ticks(16);
        const auto first = std::find(run.hints.begin(), run.hints.end(), c.hint);
        EXPECT_LE(first - run.hints.begin(), 4 * TicksPerSecond) << c.graph;
        EXPECT_EQ(Names(run.Told(0, 8)), std::string("none, ") + HealthHintName(c.hint)) << c.graph;
        EXPECT_EQ(Names(run.Told(8, 16)), c.afterwards) << c.graph;
        EXPECT_EQ(Names(run.Told(12, 16)), "none") << c.graph;
    }
}

// The figures a tester reads behind the hints: a dark picture's mean is about 20, an almost
// black one's about 2, the noise rises with its strength.
TEST(CameraHealth, FiguresFollowThePicture) {
    TRun dark(Scaled(Still, 0.16), 2), black(Scaled(Still, 0.02), 2);
    dark.Ticks(2);
    black.Ticks(2);
    EXPECT_NEAR(dark.tick.Health.Figures().Brightness, 20, 3);
    EXPECT_LE(black.tick.Health.Figures().Brightness, 4);
    int previous = -1;
    for (int strength : {0, 4, 8, 12, 20}) {
        TRun run(strength ? Noisy(Still, strength) : Still, 2);
        run.Ticks(2);
        EXPECT_GT(run.tick.Health.Figures().Noise, previous) << strength;
        previous = run.tick.Health.Figures().Noise;
    }
}

// 29 bubbles, the most a pop game has, at places fixed for the test.
TAwaRecA Bubbles(std::uint32_t seed) {
    std::mt19937 places(seed);
    TAwaRecA bubbles(29);
    for (auto& b : bubbles)
        b = TAwaRec{static_cast<int>(places() % 608), static_cast<int>(places() % 448), true};
    return bubbles;
}

int Popped(const TAwa& game) {
    return static_cast<int>(std::count_if(game.AAwa().begin(), game.AAwa().end(),
                                          [](const TAwaRec& b) { return !b.flag; }));
}

// Where the noise pops bubbles on its own, the offered threshold quiets it: a minute of play
// after the press pops none. Strength 4 is quiet at 40 already and is offered from 20.
TEST(CameraHealth, TheOfferedThresholdQuietsTheNoise) {
    for (const auto& [strength, threshold] :
         std::vector<std::pair<int, int>>{{4, 20}, {6, 20}, {8, 40}, {10, 40}}) {
        TRun run(Noisy(Still, strength), 65);
        run.threshold = threshold;
        run.Ticks(4);
        ASSERT_EQ(run.tick.Health.Hint(), THealthHint::Noisy) << strength;
        const int offer = run.tick.Health.Offer();
        EXPECT_GT(offer, threshold);
        EXPECT_LE(offer, ThresholdMax);
        run.threshold = offer; // the press
        run.Ticks(0.1);
        EXPECT_EQ(run.tick.Health.Hint(), THealthHint::None) << "the offer taken, the hint goes";
        ASSERT_TRUE(run.tick.Start(Pop));
        run.tick.Game<TAwa>()->SetBubbles(Bubbles(strength));
        run.Ticks(60);
        EXPECT_EQ(Popped(*run.tick.Game<TAwa>()), 0) << strength << " at " << offer;
        EXPECT_NE(run.tick.Health.Hint(), THealthHint::Noisy);
    }
}

// Real motion under the same noise still pops the bubbles in its way after the press, and
// only those.
TEST(CameraHealth, MotionStillPopsAtTheOfferedThreshold) {
    TRun run(Noisy(Hand, 8), 35);
    run.Ticks(4);
    ASSERT_EQ(run.tick.Health.Hint(), THealthHint::Noisy);
    run.threshold = run.tick.Health.Offer();
    TAwaRecA bubbles;
    for (int x : {120, 220, 320, 420}) // where the hand moves fastest
        for (int y : {20, 224, 420})   // the hand sweeps rows 160 to 319 only
            bubbles.push_back(TAwaRec{x, y, true});
    ASSERT_TRUE(run.tick.Start(Pop));
    run.tick.Game<TAwa>()->SetBubbles(bubbles);
    run.Ticks(30);
    for (const auto& b : run.tick.Game<TAwa>()->AAwa())
        EXPECT_EQ(b.flag, b.y != 224) << b.x << ", " << b.y;
}

std::uint64_t Hash(std::uint64_t h, const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        h = (h ^ p[i]) * 1099511628211u;
    return h;
}

// What one tick leaves behind: the shown picture, the mask and every bubble.
std::uint64_t State(const TRun& run) {
    std::uint64_t h = 14695981039346656037u;
    for (const TBitmap* b : {&run.shown, &run.maskView})
        if (!b->Empty())
            h = Hash(h, b->ScanLine(0), b->RowBytes() * b->Height());
    auto bubbles = [&](const auto& game) {
        if (game)
            for (const auto& b : game->AAwa()) {
                const int fields[] = {b.x, b.y, b.flag};
                h = Hash(h, reinterpret_cast<const std::uint8_t*>(fields), sizeof fields);
            }
    };
    bubbles(run.tick.Game<TAwa>());
    bubbles(run.tick.Game<TFlow>());
    return h;
}

// The measure only watches: with it and without it, every shown picture, mask and bubble of
// a run through a sudden change and noise is the same.
TEST(CameraHealth, WatchingChangesNothing) {
    auto play = [](bool watch, std::vector<THealthHint>& hints) {
        TRun run(HalvedAt(Noisy(Hand, 3), 3), 8);
        run.tick.WatchHealth = watch;
        std::vector<std::uint64_t> states;
        FixRandomizeSeed(11);
        for (int i = 0; i < 8 * TicksPerSecond; ++i) {
            run.tick.ShowWebCam(run.source, run.threshold, run.shown, run.maskView, run.sprite);
            if (i == 1) {
                run.tick.Start(Pop);
                run.tick.Start(Float);
            }
            states.push_back(State(run));
            run.hints.push_back(run.tick.Health.Hint());
        }
        FixRandomizeSeed(std::nullopt);
        hints = run.Told(0, 8);
        return states;
    };
    std::vector<THealthHint> watched, unwatched;
    EXPECT_EQ(play(true, watched), play(false, unwatched));
    EXPECT_EQ(Names(watched), "none, big-change, none");
}

} // namespace
} // namespace awacam::health
