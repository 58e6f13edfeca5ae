#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "capture.h"
#include "frame_convert.h"
#include "play_rules.h"
#include "v4l2_io.h"

namespace awacam {

// One streaming V4L2 capture node. A capture thread dequeues the driver's buffers and
// keeps a copy of the newest one; GetBitmap, GetPreview and TakeError are called from one
// other thread (the UI's) and convert that copy on demand.
class TV4l2Stream : public TCaptureStream {
public:
    // Poll granularity, and how long a stream may deliver nothing before it is restarted.
    static constexpr int kPollMs = 100;
    static constexpr int kSilenceMs = SilenceLimitMs;

    TV4l2Stream(std::shared_ptr<TV4l2Io> io, std::string path, std::string label);
    // Stops the thread, stops streaming and gives every buffer and the node back.
    ~TV4l2Stream() override;

    // Opens the node, sets the format, maps the buffers and starts streaming and the
    // capture thread. Throws TCameraError; what was acquired is released by the destructor.
    void Open(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height);

    void GetBitmap(TBitmap& bmp) override;
    void GetMirroredBitmap(TBitmap& bmp) override;
    bool GetPreview(TBitmap& bmp, int maxWidth, int maxHeight) override;
    std::optional<TMessage> TakeError() override;

private:
    struct TBuffer {
        void* Addr = nullptr;
        std::size_t Length = 0;
    };

    void SetFormat(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height);
    void MapBuffers();
    int QueueAll();
    int Queue(std::uint32_t index);
    // How long the camera has sent nothing, and what was done about it.
    struct TSilence {
        int Ms = 0;
        bool Restarted = false;
        bool Reported = false;
    };

    // The capture thread: waits for frames until stopped or until a failure is reported.
    void Run();
    // After a wait with no frame: restarts the stream once, then reports the silence once.
    // False when the thread must end.
    bool WaitedInSilence(TSilence& silence);
    // After a wake-up: takes the frames that arrived. False when the thread must end.
    bool TookFrames(short revents, TSilence& silence);
    // Reports a failed call with its errno.
    void Fail(const char* call, int err);
    int Drain(bool& gotFrame);
    int Restart();
    void Report(TMessage message);
    void Fetch();
    // The newest frame converted, or null when there is none or it did not convert.
    const TBitmap* Newest();

    const std::shared_ptr<TV4l2Io> FIo;
    const std::string FPath;
    const std::string FLabel;
    int FFd = -1;
    bool FStreaming = false;
    bool FRequested = false;
    std::vector<TBuffer> FBuffers;
    TFrameLayout FLayout;

    std::thread FThread;
    std::atomic<bool> FStop{false};
    std::vector<std::uint8_t> FBack; // capture thread only

    std::mutex FMutex; // guards the two below
    std::vector<std::uint8_t> FLatest;
    std::uint64_t FLatestSeq = 0;
    std::optional<TMessage> FError;

    // The consumer's side.
    std::vector<std::uint8_t> FFront;
    std::uint64_t FFrontSeq = 0;
    std::uint64_t FConvertedSeq = 0;
    bool FConvertedOk = false;
    TBitmap FConverted;
    std::uint64_t FPreviewSeq = 0;
};

} // namespace awacam
