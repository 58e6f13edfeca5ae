#pragma once

#include <linux/videodev2.h>

#include <atomic>
#include <cstdint>
#include <memory>

#include "v4l2_io.h"

namespace awacam::test {

// The real kernel, with an eye on three calls: it counts the streams started and the
// frames taken, and can ask the driver for wider lines than a picture needs, as some
// drivers choose on their own.
class TWatchedIo : public TV4l2Io {
public:
    std::uint32_t AskBytesPerLine = 0; // 0: ask for nothing
    std::atomic<std::uint32_t> GotBytesPerLine{0};
    std::atomic<int> StreamOns{0};
    std::atomic<int> Frames{0};

    std::vector<std::string> ListNodes() override { return FKernel->ListNodes(); }
    int Open(const std::string& path, int flags) override { return FKernel->Open(path, flags); }
    int Close(int fd) override { return FKernel->Close(fd); }
    int Ioctl(int fd, unsigned long request, void* arg) override {
        if (request == VIDIOC_S_FMT && AskBytesPerLine != 0)
            static_cast<v4l2_format*>(arg)->fmt.pix.bytesperline = AskBytesPerLine;
        const int r = FKernel->Ioctl(fd, request, arg);
        if (r == 0 && request == VIDIOC_S_FMT)
            GotBytesPerLine = static_cast<v4l2_format*>(arg)->fmt.pix.bytesperline;
        if (r == 0 && request == VIDIOC_STREAMON)
            ++StreamOns;
        if (r == 0 && request == VIDIOC_DQBUF)
            ++Frames;
        return r;
    }
    void* Mmap(std::size_t length, int prot, int flags, int fd, off_t offset) override {
        return FKernel->Mmap(length, prot, flags, fd, offset);
    }
    int Munmap(void* addr, std::size_t length) override { return FKernel->Munmap(addr, length); }
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override {
        return FKernel->Poll(fds, count, timeoutMs);
    }

private:
    const std::shared_ptr<TV4l2Io> FKernel = KernelIo();
};

} // namespace awacam::test
