// Does only the program's decodes, paced as the window paces them, so that
// bench/run-desktop can set the program's CPU against what its decoding alone costs:
//     decode_pace CLIP SECONDS
// Each 100 ms tick decodes the frame due in full, and the small live picture decodes the
// frame due three times a tick at its reduced scale. Prints how many of each it made.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <thread>

#include <linux/videodev2.h>

#include "field.h"
#include "frame_convert.h"
#include "frame_image.h"
#include "mjpeg_file.h"
#include "play_rules.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window's small live picture and its timer (33 ms, three a tick).
constexpr int PreviewWidth = 61;
constexpr int PreviewHeight = 44;
constexpr int PreviewsPerTick = 3;
// The replay camera's rate.
constexpr double ClipFps = 30.0;

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: decode_pace CLIP SECONDS\n");
        return 2;
    }
    try {
        const awacam::TMjpegFile clip(argv[1]);
        const std::chrono::duration<double> length(std::atof(argv[2]));
        const awacam::TFrameLayout layout{V4L2_PIX_FMT_MJPEG, awacam::FieldWidth,
                                          awacam::FieldHeight, 0};
        const auto slot = std::chrono::duration_cast<Clock::duration>(
                              std::chrono::milliseconds(awacam::TickPeriodMs)) /
                          PreviewsPerTick;
        awacam::TBitmap frame, preview;
        int full = 0, small = 0;
        const Clock::time_point start = Clock::now();
        for (long k = 0;; ++k) {
            const Clock::time_point due = start + k * slot;
            if (due - start >= length)
                break;
            std::this_thread::sleep_until(due);
            // The frame the replay camera holds at this instant, as it would pick it.
            const std::chrono::duration<double> elapsed = Clock::now() - start;
            const auto index =
                static_cast<std::size_t>(elapsed.count() * ClipFps) % clip.FrameCount();
            const std::uint8_t* data = clip.FrameData(index);
            const std::size_t size = clip.FrameSize(index);
            if (k % PreviewsPerTick == 0)
                full += awacam::ConvertFrame(layout, data, size, frame) ? 1 : 0;
            small +=
                awacam::ConvertPreview(layout, data, size, PreviewWidth, PreviewHeight, preview)
                    ? 1
                    : 0;
        }
        std::printf("decoded %d full and %d preview frames\n", full, small);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "decode_pace: %s\n", e.what());
        return 1;
    }
}
