/*
 * Plays a loaded clip as an endless loop: a growing sequence number is mapped to a clip frame by
 * remainder. Next takes the sequence from the clock or the step counter, and Decode converts the
 * frame, then updates the failure records behind the message that TakeError hands out. GetPreview
 * converts the due frame by itself, so it neither replaces FDecoded nor counts towards failures.
 */
#include "replay_stream.h"

#include <algorithm>
#include <utility>

#include <linux/videodev2.h>

#include "camera_errors.h"
#include "field.h"
#include "frame_convert.h"

namespace awacam {
namespace {

constexpr TFrameLayout kLayout{V4L2_PIX_FMT_MJPEG, FieldWidth, FieldHeight, 0};

} // namespace

TReplayClock SteadyReplayClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}

// FStart calls FClock, so FClock must stay declared before it: members are initialised in
// declaration order.
TReplayStream::TReplayStream(std::shared_ptr<const TMjpegFile> clip, double fps, bool stepping,
                             TReplayClock clock)
    : FClip(std::move(clip)), FFps(fps), FStepping(stepping), FClock(std::move(clock)),
      FStart(FClock()) {}

std::int64_t TReplayStream::DueSequence() const {
    // FStepped is already the next frame, so the one last handed is one less; before the first
    // step this gives 0.
    if (FStepping)
        return std::max<std::int64_t>(FStepped - 1, 0);
    const auto elapsed = std::max(FClock() - FStart, std::chrono::nanoseconds{0});
    // At 30 fps, 0.5 s gives 5e8 * 30 / 1e9 = 15; truncation keeps a frame due until its period
    // ends.
    return static_cast<std::int64_t>(static_cast<double>(elapsed.count()) * FFps / 1e9);
}

std::size_t TReplayStream::FrameOf(std::int64_t sequence) const {
    return static_cast<std::size_t>(sequence) % FClip->FrameCount();
}

bool TReplayStream::Decode(std::int64_t sequence) {
    const std::size_t index = FrameOf(sequence);
    // Repeated fetches of one frame reuse the last result, a failure included.
    if (FDecodedIndex != index) {
        FDecodedOk =
            ConvertFrame(kLayout, FClip->FrameData(index), FClip->FrameSize(index), FDecoded);
        FDecodedIndex = index;
    }
    // At 30 fps a failure 60 or more sequences after the last good frame is reported. The number
    // given is that of the frame after the good one, counted from 1 and wrapped: after the last
    // frame of a clip comes 1.
    if (FDecodedOk)
        FLastDecoded = sequence;
    else if (static_cast<double>(sequence - FLastDecoded) >= UndecodableSeconds * FFps)
        Report(TMessageText::ClipStopsDecoding, {std::to_string(FrameOf(FLastDecoded + 1) + 1)});
    Count(sequence, FDecodedOk);
    return FDecodedOk;
}

void TReplayStream::Count(std::int64_t sequence, bool decoded) {
    // A frame fetched on several ticks is one frame of the clip.
    if (sequence == FLastCounted)
        return;
    FLastCounted = sequence;
    // The finished stretch is judged before this frame is counted, so the frame opens the next
    // one. Only a strict majority is reported: 31 failures of 60 are, 30 are not.
    if (static_cast<double>(sequence - FStretchStart) >= UndecodableSeconds * FFps) {
        if (2 * FStretchFailed > FStretchFrames)
            Report(TMessageText::ClipMostlyUndecodable,
                   {std::to_string(FStretchFailed), std::to_string(FStretchFrames)});
        else
            FReportedUndecodable = false; // playing again: a later failure is news
        FStretchStart = sequence;
        FStretchFrames = 0;
        FStretchFailed = 0;
    }
    ++FStretchFrames;
    FStretchFailed += decoded ? 0 : 1;
}

void TReplayStream::Report(TMessageText text, std::vector<std::string> values) {
    if (FReportedUndecodable)
        return;
    FReportedUndecodable = true;
    FError = ClipProblem(FClip->Path(), text, std::move(values));
}

std::optional<TMessage> TReplayStream::TakeError() {
    return std::exchange(FError, std::nullopt);
}

const TBitmap* TReplayStream::Next() {
    // The step counter moves on even when the frame proves damaged, so the next fetch does not
    // stick on it.
    const std::int64_t sequence = FStepping ? FStepped++ : DueSequence();
    return Decode(sequence) ? &FDecoded : nullptr;
}

void TReplayStream::GetBitmap(TBitmap& bmp) {
    if (const TBitmap* frame = Next())
        bmp.CopyFrom(*frame);
}

void TReplayStream::GetMirroredBitmap(TBitmap& bmp) {
    if (const TBitmap* frame = Next())
        bmp.CopyMirrored(*frame);
}

bool TReplayStream::GetPreview(TBitmap& bmp, int maxWidth, int maxHeight) {
    if (maxWidth <= 0 || maxHeight <= 0)
        return false;
    const std::int64_t sequence = DueSequence();
    if (sequence == FPreviewed)
        return false;
    // Noted before converting, so a damaged frame is tried once, not on each call while it is due.
    FPreviewed = sequence;
    const std::size_t index = FrameOf(sequence);
    return ConvertPreview(kLayout, FClip->FrameData(index), FClip->FrameSize(index), maxWidth,
                          maxHeight, bmp);
}

} // namespace awacam
