#pragma once

#include <fcntl.h>

#include <memory>
#include <string>

#include "v4l2_io.h"

namespace awacam {

// How every device node is opened: the capture thread polls, and no child inherits it.
constexpr int kV4l2OpenFlags = O_RDWR | O_NONBLOCK | O_CLOEXEC;

// An open device node, closed when it goes out of scope.
class TV4l2Fd {
public:
    TV4l2Fd(TV4l2Io& io, const std::string& path) : FIo(io), FFd(io.Open(path, kV4l2OpenFlags)) {}
    ~TV4l2Fd() { Reset(); }
    TV4l2Fd(const TV4l2Fd&) = delete;
    TV4l2Fd& operator=(const TV4l2Fd&) = delete;

    bool IsOpen() const { return FFd >= 0; }
    int Get() const { return FFd; }
    void Reset() {
        if (FFd >= 0)
            FIo.Close(FFd);
        FFd = -1;
    }

private:
    TV4l2Io& FIo;
    int FFd;
};

} // namespace awacam
