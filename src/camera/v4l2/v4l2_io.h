#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace awacam {

// The kernel calls the V4L2 back end makes, one to one with the system calls so that a
// scripted fake can stand in for the kernel in tests. Failures return -1 (MAP_FAILED for
// Mmap) with errno set, as the kernel does.
class TV4l2Io {
public:
    virtual ~TV4l2Io() = default;
    // The paths of the /dev/video* nodes present now, in no particular order.
    virtual std::vector<std::string> ListNodes() = 0;
    virtual int Open(const std::string& path, int flags) = 0;
    virtual int Close(int fd) = 0;
    virtual int Ioctl(int fd, unsigned long request, void* arg) = 0;
    virtual void* Mmap(std::size_t length, int prot, int flags, int fd, off_t offset) = 0;
    virtual int Munmap(void* addr, std::size_t length) = 0;
    virtual int Poll(pollfd* fds, nfds_t count, int timeoutMs) = 0;
};

// The real kernel.
std::shared_ptr<TV4l2Io> KernelIo();

} // namespace awacam
