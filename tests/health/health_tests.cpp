// The camera's health through the real tick, on footage made by ffmpeg: clean, noisy,
// dark, covered and a sudden change, each rated in time and only for as long as it lasts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <vector>

#include "awa.h"
#include "field.h"
#include "flow.h"
#include "footage.h"
#include "frame_tick.h"
#include "health_report.h"
#include "play_rules.h"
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
        {NoisyUntil(Still, 12, 8), 40, THealthHint::TooNoisy, "too-noisy, none"},
        {NoisyUntil(Still, 20, 8), 40, THealthHint::TooNoisy, "too-noisy, none"},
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
    TAwaRecA bubbles(TAwa::MostBubbles);
    for (auto& b : bubbles)
        b = TAwaRec{static_cast<int>(places() % 608), static_cast<int>(places() % 448), true};
    return bubbles;
}

int Popped(const TAwa& game) {
    return static_cast<int>(std::count_if(game.AAwa().begin(), game.AAwa().end(),
                                          [](const TAwaRec& b) { return !b.flag; }));
}

// Where the noise pops bubbles on its own, the offered threshold quiets it: a minute of play
// after the press pops at most one, the offer being the lowest threshold that pops fewer
// than one a minute. Strength 4 is quiet at 40 already and is offered from 20.
TEST(CameraHealth, TheOfferedThresholdQuietsTheNoise) {
    for (const auto& [strength, threshold] :
         std::vector<std::pair<int, int>>{{4, 20}, {6, 20}, {8, 40}}) {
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
        EXPECT_LE(Popped(*run.tick.Game<TAwa>()), 1) << strength << " at " << offer;
        EXPECT_NE(run.tick.Health.Hint(), THealthHint::Noisy);
    }
}

// What a minute of pop games would lose to noise alone, at every threshold at once: the
// three-frame rule's smaller difference, per pixel, of the frames the tick keeps, against
// 20 games of the most bubbles at fixed places, each popping at most one a tick.
class TFalsePopCount {
public:
    static constexpr int Thresholds = 100;
    TFalsePopCount() {
        for (std::uint32_t seed = 0; seed < 20; ++seed)
            FGames.push_back(Bubbles(seed));
        FAlive.assign(Thresholds, std::vector<std::vector<bool>>(
                                      FGames.size(), std::vector<bool>(TAwa::MostBubbles, true)));
    }
    // After each tick.
    void Add(const TFrameTick& tick) {
        if (tick.FrameCount < 2)
            return;
        std::vector<std::uint8_t> d(FieldWidth * FieldHeight), m(d.size());
        for (int y = 0; y < FieldHeight; ++y) {
            const std::uint8_t* a = tick.PrevBmp1.ScanLine(y);
            const std::uint8_t* b = tick.PrevBmp2.ScanLine(y);
            for (int x = 0; x < FieldWidth; ++x)
                d[y * FieldWidth + x] = static_cast<std::uint8_t>(
                    std::max({std::abs(a[3 * x] - b[3 * x]), std::abs(a[3 * x + 1] - b[3 * x + 1]),
                              std::abs(a[3 * x + 2] - b[3 * x + 2])}));
        }
        const bool first = FLast.empty();
        FLast.swap(d);
        if (first)
            return;
        for (std::size_t i = 0; i < m.size(); ++i)
            m[i] = std::min(FLast[i], d[i]);
        ++FTicks;
        for (std::size_t g = 0; g < FGames.size(); ++g) {
            std::vector<int> top;
            for (const auto& b : FGames[g]) {
                int most = 0;
                for (int y = b.y; y < b.y + 32; ++y)
                    for (int x = b.x; x < b.x + 32; ++x)
                        most = std::max<int>(most, m[y * FieldWidth + x]);
                top.push_back(most);
            }
            for (int t = 0; t < Thresholds; ++t)
                for (int i = TAwa::MostBubbles - 1; i >= 0; --i)
                    if (FAlive[t][g][i] && top[i] > t) {
                        FAlive[t][g][i] = false;
                        ++FPops[t];
                        break;
                    }
        }
    }
    double PerMinute(int threshold) const {
        return FPops[threshold] / static_cast<double>(FGames.size()) /
               (FTicks / (60.0 * TicksPerSecond));
    }
    // The lowest threshold at which fewer than one a minute pop.
    int Quiet() const {
        int t = 0;
        while (t < Thresholds - 1 && PerMinute(t) >= 1)
            ++t;
        return t;
    }

private:
    std::vector<TAwaRecA> FGames;
    std::vector<std::vector<std::vector<bool>>> FAlive;
    std::array<int, Thresholds> FPops{};
    std::vector<std::uint8_t> FLast;
    int FTicks = 0;
};

// The noise table: a still test card, a real photograph and grey, under temporal noise of
// several strengths, watched for a minute at 40 beside a count of the bubbles that noise
// alone pops. No hint where under one a minute would pop; where some threshold in range
// quiets it, the noisy hint offers the lowest such, give or take a little; where none does,
// the hint says so and stays at the top of the range too.
TEST(CameraHealth, TheNoisyHintTellsWhatTheNoiseWouldPop) {
    struct TRow {
        const char* name;
        const std::string& scene;
        int strength;
    };
    const std::vector<TRow> table{
        {"card", Still, 4},  {"card", Still, 5},  {"card", Still, 8},  {"card", Still, 12},
        {"photo", Photo, 4}, {"photo", Photo, 5}, {"photo", Photo, 8}, {"photo", Photo, 12},
        {"grey", Grey, 4},   {"grey", Grey, 5},   {"grey", Grey, 8},   {"grey", Grey, 12},
    };
    for (const auto& row : table) {
        TRun run(Noisy(row.scene, row.strength), 64);
        TFalsePopCount count;
        std::vector<int> offers; // while a noise hint shows
        for (int i = 0; i < 60 * TicksPerSecond; ++i) {
            run.Ticks(0.1);
            count.Add(run.tick);
            if (run.tick.Health.Hint() == THealthHint::Noisy ||
                run.tick.Health.Hint() == THealthHint::TooNoisy)
                offers.push_back(run.tick.Health.Offer());
        }
        const int quiet = count.Quiet();
        const std::string told = Names(run.Told(0, 60));
        std::printf("%-5s %2d: %5.1f false pops a minute at 40, quiet from %2d; told %s", row.name,
                    row.strength, count.PerMinute(40), quiet, told.c_str());
        if (!offers.empty())
            std::printf(", offers %d to %d", *std::min_element(offers.begin(), offers.end()),
                        *std::max_element(offers.begin(), offers.end()));
        std::printf("\n");
        const std::string where = std::string(row.name) + " " + std::to_string(row.strength);
        if (count.PerMinute(40) < 1) {
            EXPECT_EQ(told, "none") << where;
            continue;
        }
        const THealthHint hint = quiet <= ThresholdMax ? THealthHint::Noisy : THealthHint::TooNoisy;
        EXPECT_EQ(told, std::string("none, ") + HealthHintName(hint)) << where;
        EXPECT_LE(std::find(run.hints.begin(), run.hints.end(), hint) - run.hints.begin(),
                  4 * TicksPerSecond)
            << where;
        for (int offer : offers) {
            if (hint == THealthHint::Noisy) {
                EXPECT_GE(offer, quiet) << where;
                EXPECT_LE(offer, quiet + 4) << where;
            } else {
                EXPECT_GT(offer, ThresholdMax) << where;
            }
        }
        run.threshold = ThresholdMax;
        run.Ticks(4);
        if (hint == THealthHint::TooNoisy) {
            EXPECT_EQ(Names(run.Told(60, 64)), "too-noisy") << where << ", at the top of the range";
        }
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

// The big change speaks of popped bubbles only where the change itself popped them: a
// darkening over a few frames is motion everywhere in the mask from its second frame on,
// a light halved at once is none, while the hand goes on popping bubbles.
TEST(CameraHealth, TheBigChangeSpeaksOfPopsOnlyWhereItPoppedThem) {
    struct TCase {
        std::string graph;
        bool game;
        std::string told;
    };
    const std::vector<TCase> cases{
        {FadedAt(Still, 3), true, "none, big-change, big-change-popped, none"},
        {FadedAt(Still, 3), false, "none, big-change, none"},
        {HalvedAt(Hand, 3), true, "none, big-change, none"},
    };
    for (const auto& c : cases) {
        TRun run(c.graph, 8);
        run.Ticks(2);
        if (c.game) {
            ASSERT_TRUE(run.tick.Start(Pop));
            run.tick.Game<TAwa>()->SetBubbles(Bubbles(3));
        }
        run.Ticks(6);
        EXPECT_EQ(Names(run.Told(0, 8)), c.told) << c.graph;
        if (c.game) {
            EXPECT_GT(Popped(*run.tick.Game<TAwa>()), 0) << c.graph;
        }
    }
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
