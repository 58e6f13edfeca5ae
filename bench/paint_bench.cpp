// A tick's new game picture painted as the window shows it (640 x 480, unscaled) against
// the full-screen view at 1920 x 1080 (scaled to 1440 x 1080, bilinearly filtered), each
// into an image of the backing store's format; and the conversion into that format alone,
// by each form beside libyuv's.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstring>

#include "bench_frames.h"
#include "bgr_to_rgb32.h"
#include "full_screen_view.h"
#include "image_view.h"

namespace awacam::bench {
namespace {

void Fill(TBitmap& picture) {
    picture.SetSize(W, H);
    std::memcpy(picture.ScanLine(0), Frames(1).front().data(), FrameBytes);
}

// Each round is a tick's: a new picture, then its paint.
template <class View, class Changed>
void Paint(benchmark::State& state, View& view, QSize size, Changed changed) {
    view.resize(size);
    QImage target(size, QImage::Format_RGB32);
    for (auto _ : state) {
        changed();
        view.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}

void BM_WindowPaint(benchmark::State& state) {
    TImageView view;
    Fill(view.Picture());
    Paint(state, view, QSize(640, 480), [&] { view.PictureChanged(); });
}
// Qt spreads large image work over threads: the CPU column counts them all.
BENCHMARK(BM_WindowPaint)->MeasureProcessCPUTime();

void BM_FullScreenPaint(benchmark::State& state) {
    QWidget window;
    TImageView picture;
    Fill(picture.Picture());
    TFullScreenView view(picture, &window);
    Paint(state, view, QSize(1920, 1080), [&] {
        picture.PictureChanged();
        view.PictureChanged();
    });
}
BENCHMARK(BM_FullScreenPaint)->MeasureProcessCPUTime();

// One picture converted whole into an image of its size, as the window's paint does.
void BM_BgrToRgb32(benchmark::State& state, TBgrForm form) {
    if (!Has(form)) {
        state.SkipWithError("the processor lacks this form");
        return;
    }
    TBitmap picture;
    Fill(picture);
    QImage target(W, H, QImage::Format_RGB32);
    for (auto _ : state) {
        BgrToRgb32(picture, target.rect(), target.bits(), target.bytesPerLine(), form);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK_CAPTURE(BM_BgrToRgb32, libyuv, TBgrForm::Libyuv);
BENCHMARK_CAPTURE(BM_BgrToRgb32, avx2, TBgrForm::Avx2);
BENCHMARK_CAPTURE(BM_BgrToRgb32, avx512, TBgrForm::Avx512);
BENCHMARK_CAPTURE(BM_BgrToRgb32, widest, TBgrForm::Widest);

} // namespace
} // namespace awacam::bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
