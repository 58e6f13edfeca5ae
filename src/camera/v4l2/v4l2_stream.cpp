/*
 * Runs one camera stream: Open sets up the node and starts a thread, which waits in Run and takes
 * frames through Drain. A frame is copied out of the driver's buffer into FBack, swapped into
 * FLatest under FMutex, and swapped on into FFront by Fetch when the consumer asks. The sequence
 * numbers tell each side whether a frame is new, and 0 stands for no frame yet. Errors travel the
 * other way round the thread's end: Report stores one in FError, and TakeError collects it.
 */
#include "v4l2_stream.h"

#include <linux/videodev2.h>
#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "camera_errors.h"
#include "format_names.h"
#include "v4l2_fd.h"
#include "v4l2_format.h"

namespace awacam {

namespace {

// This is only a request: the driver writes the number it grants into req.count, and MapBuffers
// goes by that.
constexpr std::uint32_t kBufferCount = 4;

std::string FormatText(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height) {
    return FourCCText(fourCC) + " " + std::to_string(width) + "x" + std::to_string(height);
}

// The request for count memory-mapped capture buffers (0 gives them all back).
v4l2_requestbuffers MmapRequest(std::uint32_t count) {
    v4l2_requestbuffers req{};
    req.count = count;
    req.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    req.memory = V4L2_MEMORY_MMAP;
    return req;
}

// Memory-mapped capture buffer index, as QUERYBUF, QBUF and DQBUF take it.
v4l2_buffer MmapBuffer(std::uint32_t index) {
    v4l2_buffer buf{};
    buf.index = index;
    buf.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buf.memory = V4L2_MEMORY_MMAP;
    return buf;
}

} // namespace

TV4l2Stream::TV4l2Stream(std::shared_ptr<TV4l2Io> io, std::string path, std::string label)
    : FIo(std::move(io)), FPath(std::move(path)), FLabel(std::move(label)) {}

TV4l2Stream::~TV4l2Stream() {
    // The thread must end before anything is released, because it uses the node and the mapped
    // buffers without a lock. It sees the flag after its current wait, which lasts at most
    // kPollMs.
    FStop = true;
    if (FThread.joinable())
        FThread.join();
    // Errors are of no use here: the node may be gone already; give back what we hold.
    if (FStreaming) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        FIo->Ioctl(FFd, VIDIOC_STREAMOFF, &type);
    }
    // The mappings go before the request for 0 buffers, since a driver may refuse to free buffers
    // that are still mapped.
    for (const TBuffer& b : FBuffers)
        FIo->Munmap(b.Addr, b.Length);
    if (FRequested) {
        v4l2_requestbuffers req = MmapRequest(0);
        FIo->Ioctl(FFd, VIDIOC_REQBUFS, &req);
    }
    if (FFd >= 0)
        FIo->Close(FFd);
}

void TV4l2Stream::Open(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height) {
    FFd = FIo->Open(FPath, kV4l2OpenFlags);
    if (FFd < 0)
        throw CallError("open", FLabel, errno);
    SetFormat(fourCC, width, height);
    MapBuffers();
    // The driver needs empty buffers to fill, so all of them are queued before streaming starts.
    if (const int err = QueueAll(); err != 0)
        throw CallError("VIDIOC_QBUF", FLabel, err);
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (FIo->Ioctl(FFd, VIDIOC_STREAMON, &type) < 0)
        throw CallError("VIDIOC_STREAMON", FLabel, errno);
    FStreaming = true;
    // Started last: from here on the thread reads FFd, FBuffers and FLayout's node without a lock,
    // so the setup must be complete.
    FThread = std::thread([this] { Run(); });
}

void TV4l2Stream::SetFormat(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height) {
    v4l2_format fmt = CaptureFormat(fourCC, width, height);
    if (FIo->Ioctl(FFd, VIDIOC_S_FMT, &fmt) < 0)
        throw CallError("VIDIOC_S_FMT", FLabel, errno);
    // A picture of another shape would be misread.
    const v4l2_pix_format& got = fmt.fmt.pix;
    if (!IsFormat(got, fourCC, width, height))
        throw RefusedFormatError(FLabel, FormatText(fourCC, width, height),
                                 FormatText(got.pixelformat, got.width, got.height));
    FLayout.FourCC = got.pixelformat;
    FLayout.Width = static_cast<int>(got.width);
    FLayout.Height = static_cast<int>(got.height);
    // The driver's value is unsigned; one that does not fit an int, such as 0x80000000, is stored
    // as -1 rather than wrapping to an arbitrary stride.
    FLayout.Stride = got.bytesperline <= 0x7fffffffU ? static_cast<int>(got.bytesperline) : -1;
}

void TV4l2Stream::MapBuffers() {
    v4l2_requestbuffers req = MmapRequest(kBufferCount);
    if (FIo->Ioctl(FFd, VIDIOC_REQBUFS, &req) < 0)
        throw CallError("VIDIOC_REQBUFS", FLabel, errno);
    // Set as soon as the request succeeds, so the destructor gives the buffers back even if a
    // later step throws.
    FRequested = true;
    if (req.count == 0)
        throw CallError("VIDIOC_REQBUFS", FLabel, ENOMEM);
    for (std::uint32_t i = 0; i < req.count; ++i) {
        v4l2_buffer buf = MmapBuffer(i);
        if (FIo->Ioctl(FFd, VIDIOC_QUERYBUF, &buf) < 0)
            throw CallError("VIDIOC_QUERYBUF", FLabel, errno);
        void* addr = FIo->Mmap(buf.length, PROT_READ | PROT_WRITE, MAP_SHARED, FFd,
                               static_cast<off_t>(buf.m.offset));
        if (addr == MAP_FAILED)
            throw CallError("mmap", FLabel, errno);
        // Buffers are added in index order, so a position in FBuffers is also the driver's buffer
        // index. Drain and QueueAll rely on that.
        FBuffers.push_back({addr, buf.length});
    }
}

int TV4l2Stream::Queue(std::uint32_t index) {
    v4l2_buffer buf = MmapBuffer(index);
    return FIo->Ioctl(FFd, VIDIOC_QBUF, &buf) < 0 ? errno : 0;
}

int TV4l2Stream::QueueAll() {
    for (std::uint32_t i = 0; i < FBuffers.size(); ++i)
        if (const int err = Queue(i); err != 0)
            return err;
    return 0;
}

void TV4l2Stream::Report(TMessage message) {
    std::lock_guard lock(FMutex);
    // An error not yet collected is kept and the later one dropped, so the consumer learns the
    // first cause.
    if (!FError)
        FError = std::move(message);
}

// Dequeues every filled buffer and requeues each at once, except the newest good one,
// which is copied into the latest-frame slot first. Returns 0 or the errno of the call
// that failed.
int TV4l2Stream::Drain(bool& gotFrame) {
    gotFrame = false;
    std::uint32_t newest = 0;
    std::size_t newestUsed = 0;
    for (;;) {
        v4l2_buffer buf = MmapBuffer(0);
        // The node is opened non-blocking, so EAGAIN just means that no more filled buffers are
        // waiting.
        if (FIo->Ioctl(FFd, VIDIOC_DQBUF, &buf) < 0) {
            if (errno != EAGAIN)
                return errno;
            break;
        }
        if (buf.index >= FBuffers.size())
            return EINVAL;
        // Limits the driver's byte count to the mapped length, so the copy below cannot read past
        // the mapping.
        const std::size_t used = std::min<std::size_t>(buf.bytesused, FBuffers[buf.index].Length);
        // A buffer the driver flags as damaged, or an empty one, is not a picture.
        if ((buf.flags & V4L2_BUF_FLAG_ERROR) || used == 0) {
            if (const int err = Queue(buf.index); err != 0)
                return err;
            continue;
        }
        // A newer good frame makes the held one obsolete, so that goes back to the driver. If
        // buffers 2, 3 and 0 are ready, 2 is requeued when 3 arrives, 3 when 0 arrives, and 0 is
        // copied.
        if (gotFrame)
            if (const int err = Queue(newest); err != 0)
                return err;
        gotFrame = true;
        newest = buf.index;
        newestUsed = used;
    }
    if (!gotFrame)
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(FBuffers[newest].Addr);
    // The copy is made outside the lock, so the consumer waits at most for a swap. The buffer may
    // be requeued only afterwards, as the driver is then free to overwrite it.
    FBack.assign(bytes, bytes + newestUsed);
    {
        std::lock_guard lock(FMutex);
        FLatest.swap(FBack);
        ++FLatestSeq;
    }
    return Queue(newest);
}

// STREAMOFF takes every buffer out of the driver's queues, so all must be queued again before
// STREAMON. FStreaming stays false if a step in between fails, and the destructor then skips its
// own STREAMOFF.
int TV4l2Stream::Restart() {
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (FIo->Ioctl(FFd, VIDIOC_STREAMOFF, &type) < 0)
        return errno;
    FStreaming = false;
    if (const int err = QueueAll(); err != 0)
        return err;
    if (FIo->Ioctl(FFd, VIDIOC_STREAMON, &type) < 0)
        return errno;
    FStreaming = true;
    return 0;
}

void TV4l2Stream::Run() {
    TSilence silence;
    while (!FStop) {
        pollfd p{FFd, POLLIN, 0};
        const int r = FIo->Poll(&p, 1, kPollMs);
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            return Fail("poll", errno);
        // A result of 0 is a timeout and counts as silence; a positive one means the node has
        // something to tell. Both handlers report their own failure before they return false.
        if (!(r == 0 ? WaitedInSilence(silence) : TookFrames(p.revents, silence)))
            return;
    }
}

bool TV4l2Stream::WaitedInSilence(TSilence& silence) {
    silence.Ms += kPollMs;
    if (silence.Ms < kSilenceMs)
        return true;
    // The count starts over after each limit: the first full period of silence restarts the
    // stream, the second reports it, and later ones do nothing. The thread keeps waiting, so
    // frames that come late are still taken.
    silence.Ms = 0;
    if (!silence.Restarted) {
        silence.Restarted = true;
        if (const int err = Restart(); err != 0) {
            Fail("VIDIOC_STREAMON", err);
            return false;
        }
    } else if (!silence.Reported) {
        silence.Reported = true;
        Report(SilentStreamMessage(FLabel));
    }
    return true;
}

bool TV4l2Stream::TookFrames(short revents, TSilence& silence) {
    bool gotFrame = false;
    if (const int err = Drain(gotFrame); err != 0) {
        // A queue ends with EIO on an unplug and on a fatal driver error alike; only a
        // device that still answers was not unplugged.
        v4l2_capability cap{};
        if (err == EIO && FIo->Ioctl(FFd, VIDIOC_QUERYCAP, &cap) == 0)
            Report(StreamFailedMessage(FLabel, err));
        else
            Fail("VIDIOC_DQBUF", err);
        return false;
    }
    if (gotFrame) {
        // A good frame clears the whole record, so a later silence gets its own restart and its
        // own report.
        silence = {};
    } else if (revents & (POLLERR | POLLHUP | POLLNVAL)) {
        // Woken with an error but no buffer to show for it: the device has gone.
        Fail("poll", ENODEV);
        return false;
    }
    return true;
}

void TV4l2Stream::Fail(const char* call, int err) {
    Report(CallError(call, FLabel, err).Message());
}

std::optional<TMessage> TV4l2Stream::TakeError() {
    std::lock_guard lock(FMutex);
    // Takes the message and leaves the slot empty, so Report can store the next one.
    return std::exchange(FError, std::nullopt);
}

void TV4l2Stream::Fetch() {
    std::lock_guard lock(FMutex);
    // The swap leaves an old frame in FLatest, but the equal sequence numbers keep it from being
    // fetched again. Its memory is reused by the capture thread after the next swap.
    if (FLatestSeq != FFrontSeq) {
        FFront.swap(FLatest);
        FFrontSeq = FLatestSeq;
    }
}

const TBitmap* TV4l2Stream::Newest() {
    Fetch();
    if (FFrontSeq == 0)
        return nullptr;
    // Each frame is converted at most once, however often it is asked for. A failed conversion is
    // remembered too and is not tried again until a newer frame arrives.
    if (FConvertedSeq != FFrontSeq) {
        FConvertedSeq = FFrontSeq;
        FConvertedOk = ConvertFrame(FLayout, FFront.data(), FFront.size(), FConverted);
    }
    return FConvertedOk ? &FConverted : nullptr;
}

void TV4l2Stream::GetBitmap(TBitmap& bmp) {
    // With no usable frame bmp keeps its former content.
    if (const TBitmap* frame = Newest())
        bmp.CopyFrom(*frame);
}

void TV4l2Stream::GetMirroredBitmap(TBitmap& bmp) {
    if (const TBitmap* frame = Newest())
        bmp.CopyMirrored(*frame);
}

bool TV4l2Stream::GetPreview(TBitmap& bmp, int maxWidth, int maxHeight) {
    Fetch();
    // The preview has its own sequence number, so fetching a frame through Newest does not hide it
    // from here. Before the first frame both numbers are 0 and the answer is false.
    if (FFrontSeq == FPreviewSeq)
        return false;
    // Marked as seen before the conversion, so a frame that fails to convert is not tried again on
    // the next call.
    FPreviewSeq = FFrontSeq;
    return ConvertPreview(FLayout, FFront.data(), FFront.size(), maxWidth, maxHeight, bmp);
}

} // namespace awacam
