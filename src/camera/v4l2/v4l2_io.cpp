/*
 * Passes the V4L2 calls on to the kernel and hands out one shared object that does so. Open and
 * Ioctl repeat a call interrupted by a signal, so their callers do not see EINTR.
 */
#include "v4l2_io.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace awacam {

namespace {

class TKernelIo : public TV4l2Io {
public:
    std::vector<std::string> ListNodes() override {
        std::vector<std::string> nodes;
        std::error_code ec;
        // With ec given, a /dev that cannot be opened yields an end iterator and so an empty list
        // instead of an exception.
        for (const auto& entry : std::filesystem::directory_iterator("/dev", ec)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("video", 0) == 0)
                nodes.push_back(entry.path().string());
        }
        return nodes;
    }

    int Open(const std::string& path, int flags) override {
        int fd;
        do
            fd = ::open(path.c_str(), flags);
        while (fd < 0 && errno == EINTR);
        return fd;
    }

    // Not repeated on EINTR: Linux has already freed the descriptor by then, and its number may
    // belong to another open file.
    int Close(int fd) override { return ::close(fd); }

    int Ioctl(int fd, unsigned long request, void* arg) override {
        int r;
        do
            r = ::ioctl(fd, request, arg);
        while (r < 0 && errno == EINTR);
        return r;
    }

    void* Mmap(std::size_t length, int prot, int flags, int fd, off_t offset) override {
        return ::mmap(nullptr, length, prot, flags, fd, offset);
    }

    int Munmap(void* addr, std::size_t length) override { return ::munmap(addr, length); }

    // EINTR is passed on, so the caller can check its stop flag before it waits again.
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override {
        return ::poll(fds, count, timeoutMs);
    }
};

} // namespace

std::shared_ptr<TV4l2Io> KernelIo() {
    static const std::shared_ptr<TV4l2Io> io = std::make_shared<TKernelIo>();
    return io;
}

} // namespace awacam
