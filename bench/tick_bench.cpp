// The frame tick at 640 x 480, with and without its health watch, against the floor of
// copying four frames; the OpenCV form of the same work is in tick_bench_opencv.cpp when
// OpenCV is there.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench_frames.h"
#include "frame_tick.h"

namespace awacam::bench {
namespace {

// Copies the next stored frame on every fetch, as a camera's latest-frame slot does.
class TCyclingSource : public TFrameSource {
public:
    void GetBitmap(TBitmap& bmp) override {
        const auto& frame = FFrames[FNext++ % FFrames.size()];
        bmp.SetSize(W, H);
        std::memcpy(bmp.ScanLine(0), frame.data(), FrameBytes);
    }

private:
    std::vector<std::vector<std::uint8_t>> FFrames = Frames();
    std::size_t FNext = 0;
};

void Tick(benchmark::State& state, bool watchHealth) {
    TCyclingSource source;
    TFrameTick tick;
    tick.WatchHealth = watchHealth;
    TBitmap shown, maskView;
    const TSprite sprite{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 128)};
    for (int i = 0; i < 4; ++i) // warm-up and the first steady ticks
        tick.ShowWebCam(source, 40, shown, maskView, sprite);
    for (auto _ : state) {
        tick.ShowWebCam(source, 40, shown, maskView, sprite);
        benchmark::DoNotOptimize(maskView.ScanLine(0));
    }
}
// The tick as the game runs it, with the camera's health watched, and without that.
void BM_Tick(benchmark::State& state) {
    Tick(state, true);
}
BENCHMARK(BM_Tick);
void BM_TickUnwatched(benchmark::State& state) {
    Tick(state, false);
}
BENCHMARK(BM_TickUnwatched);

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
