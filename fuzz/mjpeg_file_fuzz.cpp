// Feeds arbitrary bytes to the Motion-JPEG splitter, and as a file to the clip reader,
// which also decodes the first frame. Either may refuse the bytes with a TCameraError;
// nothing else may happen, and what the splitter returns must lie inside the data, each
// frame from an SOI to an EOI, back to back.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "capture.h"
#include "mjpeg_file.h"

namespace {

void CheckSplit(const std::uint8_t* data, std::size_t size) {
    std::vector<awacam::TMjpegFrame> frames;
    try {
        frames = awacam::SplitMjpeg(data, size, "fuzz.mjpeg");
    } catch (const awacam::TCameraError&) {
        return;
    }
    std::size_t at = 0;
    for (const awacam::TMjpegFrame& f : frames) {
        if (f.Offset != at || f.Size < 4 || f.Size > size - at)
            std::abort();
        const std::uint8_t* p = data + f.Offset;
        if (p[0] != 0xFF || p[1] != 0xD8 || p[f.Size - 2] != 0xFF || p[f.Size - 1] != 0xD9)
            std::abort();
        at += f.Size;
    }
    if (frames.empty() || at != size)
        std::abort();
}

// The reader opens a path; a memory file gives it one without touching the disk.
void CheckRead(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("fuzz.mjpeg", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    try {
        const awacam::TMjpegFile clip("/proc/self/fd/" + std::to_string(fd));
        if (clip.FrameCount() == 0)
            std::abort();
    } catch (const awacam::TCameraError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckSplit(data, size);
    CheckRead(data, size);
    return 0;
}
