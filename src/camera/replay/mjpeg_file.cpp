#include "mjpeg_file.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/videodev2.h>

#include "camera_errors.h"
#include "capture.h"
#include "field.h"
#include "frame_convert.h"

namespace awacam {
namespace {

[[noreturn]] void Fail(const std::string& name, TMessageText what,
                       std::vector<std::string> values = {}, std::string system = {}) {
    throw TCameraError(ClipProblem(name, what, std::move(values), std::move(system)));
}

[[noreturn]] void CutShort(const std::string& name, std::size_t frameNumber) {
    Fail(name, TMessageText::ClipCutShort, {std::to_string(frameNumber)});
}

bool IsRestart(std::uint8_t m) {
    return m >= 0xD0 && m <= 0xD7;
}

// Start-of-frame markers carry the picture's size; C4, C8 and CC share the range but
// are tables and a reserved code.
bool IsStartOfFrame(std::uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

int Read16(const std::uint8_t* p) {
    return (p[0] << 8) | p[1];
}

// Walks one frame whose SOI is at `start`; returns the offset just past its EOI.
class TFrameWalker {
public:
    TFrameWalker(const std::uint8_t* data, std::size_t size, const std::string& name,
                 std::size_t number)
        : d(data), n(size), FName(name), FNumber(number) {}

    std::size_t Walk(std::size_t start, TMjpegFrame& frame) {
        p = start + 2;
        for (;;) {
            const std::uint8_t marker = NextMarker();
            if (marker == 0xD9) {
                if (!FHaveScan)
                    Damaged(TMessageText::ClipNoImageData);
                frame.Offset = start;
                frame.Size = p - start;
                return p;
            }
            if (HasSegment(marker))
                ReadSegment(marker, frame);
        }
    }

private:
    // Leaves p just past the next marker, whose code it returns.
    std::uint8_t NextMarker() {
        if (p >= n)
            Truncated();
        if (d[p] != 0xFF)
            Damaged(TMessageText::ClipNoMarker);
        while (p < n && d[p] == 0xFF)
            ++p; // fill bytes may precede any marker
        if (p >= n)
            Truncated();
        return d[p++];
    }

    // Whether a length and a segment follow the marker; refuses markers that do not belong
    // inside a frame.
    bool HasSegment(std::uint8_t marker) const {
        if (marker == 0xD8)
            Damaged(TMessageText::ClipSecondStart);
        if (marker == 0x00)
            Damaged(TMessageText::ClipStuffedByte);
        return !IsRestart(marker) && marker != 0x01;
    }

    // Leaves p past the segment, and past the scan's data when it starts one; the first
    // frame header gives the frame's size.
    void ReadSegment(std::uint8_t marker, TMjpegFrame& frame) {
        if (n - p < 2)
            Truncated();
        const std::size_t length = static_cast<std::size_t>(Read16(d + p));
        if (length < 2)
            Damaged(TMessageText::ClipShortLength);
        if (n - p < length)
            Truncated();
        if (IsStartOfFrame(marker) && !FHaveSize) {
            if (length < 8)
                Damaged(TMessageText::ClipShortHeader);
            frame.Height = Read16(d + p + 3);
            frame.Width = Read16(d + p + 5);
            FHaveSize = true;
        }
        p += length;
        if (marker == 0xDA) {
            if (!FHaveSize)
                Damaged(TMessageText::ClipDataBeforeHeader);
            FHaveScan = true;
            SkipEntropyCodedData();
        }
    }

    // Leaves p on the 0xFF of the marker that ends the scan. Inside the scan, FF 00 is a
    // stuffed data byte, FF D0..D7 a restart marker and FF FF fill; none of them ends it.
    void SkipEntropyCodedData() {
        for (;;) {
            const void* ff = p < n ? std::memchr(d + p, 0xFF, n - p) : nullptr;
            if (ff == nullptr)
                Truncated();
            p = static_cast<std::size_t>(static_cast<const std::uint8_t*>(ff) - d);
            if (p + 1 >= n)
                Truncated();
            const std::uint8_t next = d[p + 1];
            if (next == 0x00 || IsRestart(next)) {
                p += 2;
            } else if (next == 0xFF) {
                p += 1;
            } else {
                return;
            }
        }
    }

    [[noreturn]] void Truncated() const { CutShort(FName, FNumber); }
    [[noreturn]] void Damaged(TMessageText what) const {
        Fail(FName, what, {std::to_string(FNumber), std::to_string(p)});
    }

    const std::uint8_t* d;
    std::size_t n;
    const std::string& FName;
    std::size_t FNumber;
    std::size_t p = 0;
    bool FHaveSize = false;
    bool FHaveScan = false;
};

bool StartsFrame(const std::uint8_t* data, std::size_t size, std::size_t at) {
    return size - at >= 2 && data[at] == 0xFF && data[at + 1] == 0xD8;
}

// Reads a regular file whole; O_NONBLOCK keeps a FIFO given by mistake from hanging the
// open before it is refused.
std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        Fail(path, TMessageText::ClipCannotOpen, {}, SystemText(errno));
    struct TCloser {
        int fd;
        ~TCloser() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    if (::fstat(fd, &st) != 0)
        Fail(path, TMessageText::ClipCannotRead, {}, SystemText(errno));
    if (!S_ISREG(st.st_mode))
        Fail(path, TMessageText::ClipNotRegular);
    const auto bytes = static_cast<std::uint64_t>(st.st_size);
    // Told against the limit: a size rounded to whole MiB could read as the limit itself.
    if (bytes > TMjpegFile::MaxBytes)
        Fail(path, TMessageText::ClipTooBig, {std::to_string(TMjpegFile::MaxBytes >> 20)});

    std::vector<std::uint8_t> data(static_cast<std::size_t>(bytes));
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t r = ::read(fd, data.data() + got, data.size() - got);
        if (r < 0) {
            if (errno == EINTR)
                continue;
            Fail(path, TMessageText::ClipCannotRead, {}, SystemText(errno));
        }
        if (r == 0)
            break; // shrank since fstat; what was read is all there is
        got += static_cast<std::size_t>(r);
    }
    data.resize(got);
    return data;
}

} // namespace

std::vector<TMjpegFrame> SplitMjpeg(const std::uint8_t* data, std::size_t size,
                                    const std::string& name) {
    if (size == 0)
        Fail(name, TMessageText::ClipEmpty);
    if (!StartsFrame(data, size, 0)) {
        Fail(name, TMessageText::ClipNoJpeg);
    }
    std::vector<TMjpegFrame> frames;
    std::size_t at = 0;
    while (at < size) {
        if (size - at == 1 && data[at] == 0xFF)
            CutShort(name, frames.size() + 1);
        if (!StartsFrame(data, size, at)) {
            Fail(name, TMessageText::ClipNotJpegAfter,
                 {std::to_string(frames.size()), std::to_string(at)});
        }
        TMjpegFrame frame;
        at = TFrameWalker(data, size, name, frames.size() + 1).Walk(at, frame);
        frames.push_back(frame);
    }
    return frames;
}

TMjpegFile::TMjpegFile(const std::string& path) : FPath(path), FData(ReadWhole(path)) {
    FFrames = SplitMjpeg(FData.data(), FData.size(), path);
    for (std::size_t i = 0; i < FFrames.size(); ++i) {
        const TMjpegFrame& f = FFrames[i];
        if (f.Width != FieldWidth || f.Height != FieldHeight) {
            Fail(path, TMessageText::ClipFrameSize,
                 {std::to_string(f.Width), std::to_string(f.Height), std::to_string(i + 1),
                  std::to_string(FieldWidth), std::to_string(FieldHeight)});
        }
    }
    // Frames that split well may still be of a kind the decoder cannot read (CMYK,
    // lossless, 12-bit) or damaged inside the scan; one good frame shows the clip plays.
    constexpr TFrameLayout layout{V4L2_PIX_FMT_MJPEG, FieldWidth, FieldHeight, 0};
    TBitmap first;
    if (!ConvertFrame(layout, FrameData(0), FrameSize(0), first)) {
        Fail(path, TMessageText::ClipUndecodable);
    }
}

} // namespace awacam
