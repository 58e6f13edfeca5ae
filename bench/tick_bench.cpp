// The frame tick at 640 x 480, and with and without its health watch, against the floor
// of copying four frames; the OpenCV form of the same work is in
// tick_bench_opencv.cpp when OpenCV is there.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <utility>

#include "bench_frames.h"
#include "frame_tick.h"

namespace awacam::bench {
namespace {

// Copies the next stored frame on every fetch, as a camera's latest-frame slot does:
// mirrored on the way when the tick asks for it so.
class TCyclingSource : public TFrameSource {
public:
    TCyclingSource() {
        for (const auto& pixels : Frames()) {
            TBitmap& frame = FFrames.emplace_back();
            frame.SetSize(W, H);
            std::memcpy(frame.ScanLine(0), pixels.data(), FrameBytes);
        }
    }
    void GetBitmap(TBitmap& bmp) override { bmp.CopyFrom(Next()); }
    void GetMirroredBitmap(TBitmap& bmp) override { bmp.CopyMirrored(Next()); }

private:
    const TBitmap& Next() { return FFrames[FNext++ % FFrames.size()]; }
    std::vector<TBitmap> FFrames;
    std::size_t FNext = 0;
};

// The tick as the game runs it, the camera's health watched.
void BM_Tick(benchmark::State& state) {
    TCyclingSource source;
    TFrameTick tick;
    TBitmap shown, maskView;
    const TSprite sprite{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 128)};
    for (int i = 0; i < 4; ++i) // warm-up and the first steady ticks
        tick.ShowWebCam(source, 40, shown, maskView, sprite);
    for (auto _ : state) {
        tick.ShowWebCam(source, 40, shown, maskView, sprite);
        // Read as the front ends read it: a writable row would copy the shared mask.
        benchmark::DoNotOptimize(std::as_const(maskView).ScanLine(0));
    }
}
BENCHMARK(BM_Tick);

// The tick with and without the watch, side by side in one loop: the two take turns on one
// tick, each timed on its own, so a change in the machine's load hits both alike (apart,
// in benchmarks of their own, the load of a shared machine swamps the difference).
void BM_TickWatchPaired(benchmark::State& state) {
    using TClock = std::chrono::steady_clock;
    TCyclingSource source;
    TFrameTick tick;
    TBitmap shown, maskView;
    const TSprite sprite{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 128)};
    for (int i = 0; i < 4; ++i)
        tick.ShowWebCam(source, 40, shown, maskView, sprite);
    TClock::duration spent[2] = {};
    for (auto _ : state) {
        for (int watched = 0; watched < 2; ++watched) {
            tick.WatchHealth = watched == 1;
            const auto start = TClock::now();
            tick.ShowWebCam(source, 40, shown, maskView, sprite);
            benchmark::DoNotOptimize(std::as_const(maskView).ScanLine(0));
            spent[watched] += TClock::now() - start;
        }
    }
    const auto us = [&](int i) {
        return std::chrono::duration<double, std::micro>(spent[i]).count() /
               static_cast<double>(state.iterations());
    };
    state.counters["unwatched_us"] = us(0);
    state.counters["watched_us"] = us(1);
    state.counters["watched_per_unwatched"] = us(1) / us(0);
}
BENCHMARK(BM_TickWatchPaired);

void BM_CopyFloor(benchmark::State& state) {
    const auto frames = Frames();
    std::vector<std::vector<std::uint8_t>> targets(4, std::vector<std::uint8_t>(FrameBytes));
    std::size_t next = 0;
    for (auto _ : state) {
        for (auto& target : targets)
            std::memcpy(target.data(), frames[next++ % frames.size()].data(), FrameBytes);
        benchmark::DoNotOptimize(targets.front().data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyFloor);

} // namespace
} // namespace awacam::bench

BENCHMARK_MAIN();
