// Runs the V4L2 capture stream against a driver whose every answer comes from the input:
// the format it sets, the buffers it offers, what poll reports, each field DQBUF hands back
// (index, bytes used, flags and the rest) and the frame bytes it writes. Whatever the driver
// says, the stream must not crash or touch memory it was not given, must hand the tick a
// 640 x 480 picture or none, and must give back every mapping and the node.
// Input: byte 0 picks the pixel format; the rest is read as the calls come.
#include <linux/videodev2.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "v4l2_stream.h"

namespace {

constexpr std::uint32_t kFormats[] = {
    V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_JPEG,  V4L2_PIX_FMT_YUYV,
    V4L2_PIX_FMT_UYVY,  V4L2_PIX_FMT_NV12,  V4L2_PIX_FMT_YUV420,
    V4L2_PIX_FMT_RGB24, V4L2_PIX_FMT_BGR24, V4L2_PIX_FMT_GREY,
};
constexpr int kErrors[] = {EAGAIN, EINTR, EIO, ENODEV, EINVAL, EBUSY, ENOSPC, ENOMEM};
constexpr int kFd = 3;
constexpr std::uint32_t kMaxBuffers = 8;
constexpr std::uint32_t kMaxLength = 1 << 20; // keeps a run's memory small
constexpr std::uint32_t kOffsetStep = 1 << 24;

class TFuzzedDriver : public awacam::TV4l2Io {
public:
    TFuzzedDriver(const std::uint8_t* data, std::size_t size) : FData(data), FSize(size) {}

    // Once the input is used up the device is gone: every call fails with ENODEV.
    bool Exhausted() const { return FExhausted; }
    bool AllGivenBack() const { return !FOpen && FMapped == 0; }

    std::vector<std::string> ListNodes() override { return {"/dev/video0"}; }

    int Open(const std::string&, int) override {
        if (FOpen)
            std::abort(); // the stream holds one node
        FOpen = true;
        return kFd;
    }

    int Close(int fd) override {
        Check(fd);
        FOpen = false;
        return 0;
    }

    int Ioctl(int fd, unsigned long request, void* arg) override {
        Check(fd);
        switch (request) {
        case VIDIOC_S_FMT:
            return SetFormat(*static_cast<v4l2_format*>(arg));
        case VIDIOC_REQBUFS:
            return RequestBuffers(*static_cast<v4l2_requestbuffers*>(arg));
        case VIDIOC_QUERYBUF:
            return QueryBuffer(*static_cast<v4l2_buffer*>(arg));
        case VIDIOC_QBUF: {
            const auto* buf = static_cast<v4l2_buffer*>(arg);
            if (const int err = Status(); err != 0)
                return Fail(err);
            return buf->index < FBuffers.size() ? 0 : Fail(EINVAL);
        }
        case VIDIOC_DQBUF:
            return Dequeue(*static_cast<v4l2_buffer*>(arg));
        case VIDIOC_STREAMON:
        case VIDIOC_STREAMOFF: {
            const int err = Status();
            return err == 0 ? 0 : Fail(err);
        }
        default:
            return Fail(ENOTTY);
        }
    }

    void* Mmap(std::size_t length, int, int flags, int fd, off_t offset) override {
        Check(fd);
        const std::size_t index = static_cast<std::size_t>(offset) / kOffsetStep;
        if (!(flags & MAP_SHARED) || offset % kOffsetStep != 0 || index >= FBuffers.size() ||
            length == 0 || length != FBuffers[index].Length || !FBuffers[index].Memory.empty()) {
            errno = EINVAL;
            return MAP_FAILED;
        }
        FBuffers[index].Memory.assign(length, 0);
        ++FMapped;
        return FBuffers[index].Memory.data();
    }

    int Munmap(void* addr, std::size_t length) override {
        for (TBuffer& b : FBuffers)
            if (!b.Memory.empty() && b.Memory.data() == addr) {
                if (length != b.Memory.size())
                    std::abort(); // a mapping given back with another length
                b.Memory = {};
                --FMapped;
                return 0;
            }
        std::abort(); // not a mapping the stream was given
    }

    int Poll(pollfd* fds, nfds_t count, int) override {
        if (count != 1)
            std::abort();
        Check(fds->fd);
        fds->revents = 0;
        if (Empty()) {
            fds->revents = POLLERR;
            return 1;
        }
        switch (const std::uint8_t b = Take<std::uint8_t>(); b % 8) {
        case 3:
        case 4:
            return 0; // timed out: often, so that the restart and the silence report are met
        case 5:
            fds->revents =
                static_cast<short>(Take<std::uint8_t>() & (POLLIN | POLLERR | POLLHUP | POLLNVAL));
            return 1;
        case 6:
            return Fail(EINTR);
        case 7:
            return Fail(kErrors[(b / 8) % std::size(kErrors)]);
        default:
            fds->revents = POLLIN;
            return 1;
        }
    }

private:
    struct TBuffer {
        std::uint32_t Length = 0;
        std::vector<std::uint8_t> Memory; // empty while not mapped
    };

    void Check(int fd) const {
        if (fd != kFd || !FOpen)
            std::abort(); // a call on a node the stream does not hold
    }

    bool Empty() {
        if (FPos >= FSize)
            FExhausted = true;
        return FExhausted;
    }

    template <class T> T Take() {
        T v{};
        if (Empty())
            return v;
        const std::size_t n = std::min(sizeof(T), FSize - FPos);
        std::memcpy(&v, FData + FPos, n);
        FPos += n;
        return v;
    }

    static int Fail(int err) {
        errno = err;
        return -1;
    }

    // 0 for success, most of the time, or the errno the call fails with.
    int Status() {
        if (Empty())
            return ENODEV;
        const std::uint8_t b = Take<std::uint8_t>();
        return b < 0xf0 ? 0 : kErrors[b % std::size(kErrors)];
    }

    int SetFormat(v4l2_format& fmt) {
        if (const int err = Status(); err != 0)
            return Fail(err);
        v4l2_pix_format& pix = fmt.fmt.pix;
        const std::uint8_t how = Take<std::uint8_t>();
        if (how & 1)
            pix.pixelformat = kFormats[Take<std::uint8_t>() % std::size(kFormats)];
        if (how & 2)
            pix.width = Take<std::uint16_t>();
        if (how & 4)
            pix.height = Take<std::uint16_t>();
        pix.bytesperline = (how & 8) ? Take<std::uint32_t>() : 0;
        pix.sizeimage = Take<std::uint32_t>();
        pix.field = Take<std::uint32_t>();
        return 0;
    }

    int RequestBuffers(v4l2_requestbuffers& req) {
        if (const int err = Status(); err != 0)
            return Fail(err);
        if (req.count == 0) {
            if (FMapped != 0)
                return Fail(EBUSY); // as the kernel refuses to free mapped buffers
            FBuffers.clear();
            return 0;
        }
        req.count = (Take<std::uint8_t>() + 4u) % (kMaxBuffers + 1);
        FBuffers.assign(req.count, TBuffer{});
        return 0;
    }

    int QueryBuffer(v4l2_buffer& buf) {
        if (const int err = Status(); err != 0)
            return Fail(err);
        if (buf.index >= FBuffers.size())
            return Fail(EINVAL);
        buf.length = Take<std::uint32_t>() % (kMaxLength + 1);
        buf.m.offset = buf.index * kOffsetStep;
        FBuffers[buf.index].Length = buf.length;
        return 0;
    }

    int Dequeue(v4l2_buffer& buf) {
        if (Empty())
            return Fail(ENODEV);
        const std::uint8_t how = Take<std::uint8_t>();
        if (how & 0x80)
            return Fail((how & 0x40) ? kErrors[how % std::size(kErrors)] : EAGAIN);
        const std::uint32_t count = std::max<std::uint32_t>(FBuffers.size(), 1);
        buf.index = (how & 1) ? Take<std::uint32_t>() : Take<std::uint8_t>() % count;
        TBuffer* b = buf.index < FBuffers.size() ? &FBuffers[buf.index] : nullptr;
        buf.bytesused = (how & 2) ? Take<std::uint32_t>() : (b != nullptr ? b->Length : 0);
        buf.flags = (how & 4) ? Take<std::uint32_t>() : V4L2_BUF_FLAG_MAPPED | V4L2_BUF_FLAG_DONE;
        if (how & 8) {
            buf.field = Take<std::uint32_t>();
            buf.sequence = Take<std::uint32_t>();
            buf.timestamp.tv_sec = Take<std::int32_t>();
            buf.timestamp.tv_usec = Take<std::int32_t>();
            buf.length = Take<std::uint32_t>();
            buf.m.offset = Take<std::uint32_t>();
        }
        // The picture the driver wrote into the buffer.
        if ((how & 16) && b != nullptr && !b->Memory.empty()) {
            const std::size_t n = std::min<std::size_t>(
                {Take<std::uint16_t>(), FSize - std::min(FPos, FSize), b->Memory.size()});
            std::memcpy(b->Memory.data(), FData + FPos, n);
            FPos += n;
        }
        return 0;
    }

    const std::uint8_t* const FData;
    const std::size_t FSize;
    std::size_t FPos = 0;
    std::atomic<bool> FExhausted{false};
    bool FOpen = false;
    int FMapped = 0;
    std::vector<TBuffer> FBuffers;
};

void CheckPictures(awacam::TV4l2Stream& stream) {
    awacam::TBitmap bmp, preview;
    stream.GetBitmap(bmp);
    if (!bmp.Empty() && (bmp.Width() != 640 || bmp.Height() != 480))
        std::abort();
    if (stream.GetPreview(preview, 61, 44) && (preview.Width() > 61 || preview.Height() > 44))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    auto driver = std::make_shared<TFuzzedDriver>(data + 1, size - 1);
    {
        awacam::TV4l2Stream stream(driver, "/dev/video0", "Fuzzed (/dev/video0)");
        bool started = true;
        try {
            stream.Open(kFormats[data[0] % std::size(kFormats)], 640, 480);
        } catch (const awacam::TCameraError&) {
            started = false;
        }
        // Fetch as the tick does while the capture thread works through the input, until
        // the device is gone or the stream has reported something.
        while (started && !driver->Exhausted() && !stream.TakeError()) {
            CheckPictures(stream);
            std::this_thread::yield();
        }
        CheckPictures(stream);
    }
    if (!driver->AllGivenBack())
        std::abort();
    return 0;
}
