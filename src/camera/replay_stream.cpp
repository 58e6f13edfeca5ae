/*
 * Plays a clip in a loop, by the clock or step by step, keeping the last decoded frame. GetBitmap
 * and GetPreview share that frame through Decode, so previewing the frame just fetched needs no
 * second decode; the preview is then a shrunken copy. Only GetBitmap moves the step counter.
 */
#include "replay_stream.h"

#include <algorithm>
#include <utility>

#include <linux/videodev2.h>

#include "frame_convert.h"

namespace awacam {
namespace {

// Nearest-pixel shrink to fit within maxWidth x maxHeight, keeping the aspect ratio.
void Shrink(const TBitmap& src, TBitmap& dst, int maxWidth, int maxHeight) {
    const int sw = src.Width();
    const int sh = src.Height();
    // Capping the box at the source size means a small picture is never enlarged.
    maxWidth = std::min(maxWidth, sw);
    maxHeight = std::min(maxHeight, sh);
    int w = maxWidth;
    int h = maxHeight;
    // Compares the aspect ratios by cross-multiplying, without rounding. For 640 x 480 into 320 x
    // 200, 153600 exceeds 128000, so height is the limit and the width becomes 200 * 640 / 480 =
    // 266.
    if (static_cast<long>(maxWidth) * sh <= static_cast<long>(maxHeight) * sw) {
        h = std::max(1, static_cast<int>(static_cast<long>(maxWidth) * sh / sw));
    } else {
        w = std::max(1, static_cast<int>(static_cast<long>(maxHeight) * sw / sh));
    }
    dst.SetSize(w, h);
    for (int y = 0; y < h; ++y) {
        // Samples at the middle of each target row: shrinking 480 rows to 240, row 0 reads 1 and
        // row 239 reads 479. The result stays below sh.
        const std::uint8_t* in = src.ScanLine(static_cast<int>((2L * y + 1) * sh / (2L * h)));
        std::uint8_t* out = dst.ScanLine(y);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* px = in + 3 * ((2L * x + 1) * sw / (2L * w));
            std::copy(px, px + 3, out + 3 * x);
        }
    }
}

} // namespace

TReplayClock SteadyReplayClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}

TReplayStream::TReplayStream(TMjpegFile clip, double fps, bool stepping, TReplayClock clock)
    : FClip(std::move(clip)), FFps(fps), FStepping(stepping), FClock(std::move(clock)),
      FStart(FClock()) {}

std::int64_t TReplayStream::DueSequence() const {
    if (FStepping)
        return std::max<std::int64_t>(FStepped - 1, 0);
    // A clock reading before FStart counts as 0; a negative sequence would turn into a huge index
    // in Decode.
    const auto elapsed = std::max(FClock() - FStart, std::chrono::nanoseconds{0});
    return static_cast<std::int64_t>(static_cast<double>(elapsed.count()) * FFps / 1e9);
}

bool TReplayStream::Decode(std::int64_t sequence) {
    const auto index = static_cast<std::size_t>(sequence) % FClip.FrameCount();
    // A failed decode is remembered too, so a damaged frame is not tried again while it stays
    // current.
    if (FDecodedIndex == index)
        return FDecodedOk;
    const TFrameLayout layout{V4L2_PIX_FMT_MJPEG, TMjpegFile::FrameWidth, TMjpegFile::FrameHeight,
                              0};
    FDecodedOk = ConvertFrame(layout, FClip.FrameData(index), FClip.FrameSize(index), FDecoded);
    FDecodedIndex = index;
    return FDecodedOk;
}

void TReplayStream::GetBitmap(TBitmap& bmp) {
    const std::int64_t sequence = FStepping ? FStepped++ : DueSequence();
    // On a damaged frame bmp is left as the caller passed it.
    if (Decode(sequence))
        bmp.Assign(FDecoded);
}

bool TReplayStream::GetPreview(TBitmap& bmp, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0)
        return false;
    const std::int64_t sequence = DueSequence();
    if (sequence == FPreviewed)
        return false;
    // Set before decoding, so each due frame gets one preview attempt, even if it is damaged.
    FPreviewed = sequence;
    if (!Decode(sequence))
        return false;
    Shrink(FDecoded, bmp, maxWidth, maxHeight);
    return true;
}

} // namespace awacam
