#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "capture.h"
#include "mjpeg_file.h"

namespace awacam {

// Monotonic time from any fixed origin; a stream takes it as a parameter so that tests
// choose the instant instead of sleeping.
using TReplayClock = std::function<std::chrono::nanoseconds()>;
TReplayClock SteadyReplayClock();

// Plays a clip as a camera would deliver it, looping at its end. Timed: the frame due is
// the time since the stream was made times fps, so no thread is needed. Stepping: each
// GetBitmap hands the next frame (0, 1, 2, ...), whatever the time.
class TReplayStream : public TCaptureStream {
public:
    // As long as a camera may deliver nothing before it counts as silent: a clip whose
    // frames fetched over this much of its playing time all fail to decode is reported,
    // and so is one where most of them fail over a stretch of this length (a clip whose
    // first frame decodes once a loop and the rest never would otherwise pass).
    static constexpr double UndecodableSeconds = 2.0;

    // fps must be above 0 (the back end checks it).
    TReplayStream(std::shared_ptr<const TMjpegFile> clip, double fps, bool stepping,
                  TReplayClock clock);

    void GetBitmap(TBitmap& bmp) override;
    void GetMirroredBitmap(TBitmap& bmp) override;
    bool GetPreview(TBitmap& bmp, int maxWidth, int maxHeight) override;
    // A file cannot be unplugged; a damaged frame is skipped like a camera's, but a clip
    // that has stopped decoding is reported once, as a silent camera is.
    std::optional<TMessage> TakeError() override;

private:
    std::int64_t DueSequence() const;
    // The frame a fetch hands, decoded, or null when it is damaged.
    const TBitmap* Next();
    std::size_t FrameOf(std::int64_t sequence) const;
    // Decodes frame `sequence` of the endless loop into FDecoded; false when it is damaged.
    bool Decode(std::int64_t sequence);
    // Counts frame `sequence` into the current stretch of play, judging the one before
    // when it has run its length.
    void Count(std::int64_t sequence, bool decoded);
    void Report(TMessageText text, std::vector<std::string> values);

    std::shared_ptr<const TMjpegFile> FClip;
    double FFps;
    bool FStepping;
    TReplayClock FClock;
    std::chrono::nanoseconds FStart;
    std::int64_t FStepped = 0; // frames handed by GetBitmap in stepping mode
    std::int64_t FPreviewed = -1;
    std::optional<std::size_t> FDecodedIndex; // the frame FDecoded was last made from
    bool FDecodedOk = false;
    TBitmap FDecoded;
    // The last frame fetched that decoded; the first one did when the file was read.
    std::int64_t FLastDecoded = 0;
    bool FReportedUndecodable = false;
    // The stretch of play being counted: where it began, and of the distinct frames
    // fetched in it, how many there were and how many failed.
    std::int64_t FStretchStart = 0;
    std::int64_t FLastCounted = -1;
    int FStretchFrames = 0;
    int FStretchFailed = 0;
    std::optional<TMessage> FError;
};

} // namespace awacam
