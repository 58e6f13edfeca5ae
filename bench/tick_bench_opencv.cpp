// The same tick with OpenCV's calls, in the fastest form found for them: the any-channel
// compare as split, two max and one threshold; the history moved by swapping headers.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include "bench_frames.h"

namespace awacam::bench {
namespace {

void AnyChannelOver(const cv::Mat& a, const cv::Mat& b, int t, cv::Mat& diff, cv::Mat ch[3],
                    cv::Mat& out) {
    cv::absdiff(a, b, diff);
    cv::split(diff, ch);
    cv::max(ch[0], ch[1], ch[0]);
    cv::max(ch[0], ch[2], ch[0]);
    cv::threshold(ch[0], out, t, 255, cv::THRESH_BINARY);
}

void BM_TickOpenCV(benchmark::State& state) {
    auto frames = Frames();
    std::vector<cv::Mat> source;
    for (auto& f : frames)
        source.emplace_back(H, W, CV_8UC3, f.data());
    cv::Mat fetched, cur, prev1, prev2, shown, maskView, diff, ch[3], m1, m2, zero;
    zero = cv::Mat::zeros(H, W, CV_8UC1);
    std::size_t next = 0;
    auto fetchMirrored = [&] {
        source[next++ % source.size()].copyTo(fetched);
        cv::flip(fetched, cur, 1);
    };
    fetchMirrored();
    prev2 = cur.clone();
    fetchMirrored();
    prev1 = cur.clone();
    for (auto _ : state) {
        fetchMirrored();
        AnyChannelOver(cur, prev1, 40, diff, ch, m1);
        AnyChannelOver(prev1, prev2, 40, diff, ch, m2);
        cv::bitwise_and(m1, m2, m1);
        cur.copyTo(shown);
        const cv::Mat planes[3] = {zero, zero, m1};
        cv::merge(planes, 3, maskView);
        std::swap(prev2, prev1);
        cur.copyTo(prev1);
        benchmark::DoNotOptimize(maskView.data);
    }
}
BENCHMARK(BM_TickOpenCV);

} // namespace
} // namespace awacam::bench
