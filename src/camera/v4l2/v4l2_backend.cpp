/*
 * Finds V4L2 cameras, works out which of their formats give a 640 x 480 picture this program can
 * decode, and starts streams on them. Listing devices and formats opens each node just for the
 * query and closes it again through TV4l2Fd. Start leaves the node to a TV4l2Stream, which opens
 * it anew by the path in the device's Id. The system calls go through FIo, which the streams
 * share.
 */
#include "v4l2_backend.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "camera_errors.h"
#include "field.h"
#include "format_names.h"
#include "frame_convert.h"
#include "v4l2_fd.h"
#include "v4l2_format.h"
#include "v4l2_stream.h"

namespace awacam {

namespace {

constexpr auto kWidth = static_cast<std::uint32_t>(FieldWidth);
constexpr auto kHeight = static_cast<std::uint32_t>(FieldHeight);
// Drivers end their lists with EINVAL; these bounds only stop a broken one.
constexpr std::uint32_t kMaxEntries = 1024;

// The field may be filled to its last byte with no terminating NUL, so the search for the end
// stops at N.
template <std::size_t N> std::string FixedString(const __u8 (&field)[N]) {
    const char* s = reinterpret_cast<const char*>(field);
    return std::string(s, strnlen(s, N));
}

// The number in "/dev/videoN", or -1 for any other name.
long NodeNumber(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    if (name.size() <= 5 || name.compare(0, 5, "video") != 0)
        return -1;
    long n = 0;
    for (std::size_t i = 5; i < name.size(); ++i) {
        // The bound is tested before the next digit is added, so n stays at or below 1000009 and
        // cannot overflow even a 32-bit long. For "video10" n goes 0, 1, 10.
        if (name[i] < '0' || name[i] > '9' || n > 100000)
            return -1;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// The range check comes first so that v - lo cannot wrap, and a step of 0 counts as 1 to avoid
// dividing by zero. With lo 160 and step 16, 640 fits because 480 is a multiple of 16.
bool InRange(std::uint32_t v, std::uint32_t lo, std::uint32_t hi, std::uint32_t step) {
    return v >= lo && v <= hi && (v - lo) % std::max<std::uint32_t>(step, 1) == 0;
}

// Whether the driver would set 640 x 480 in that format, asked without changing anything.
bool Takes640x480(TV4l2Io& io, int fd, std::uint32_t fourCC) {
    v4l2_format fmt = CaptureFormat(fourCC, kWidth, kHeight);
    return io.Ioctl(fd, VIDIOC_TRY_FMT, &fmt) == 0 &&
           IsFormat(fmt.fmt.pix, fourCC, kWidth, kHeight);
}

// Whether the format offers 640 x 480, as one of its discrete sizes or inside its range.
bool Holds640x480(TV4l2Io& io, int fd, std::uint32_t fourCC) {
    for (std::uint32_t i = 0; i < kMaxEntries; ++i) {
        v4l2_frmsizeenum size{};
        size.index = i;
        size.pixel_format = fourCC;
        // A failure at a later index is the normal end of the list: none of the sizes before it
        // matched, so the answer is false.
        if (io.Ioctl(fd, VIDIOC_ENUM_FRAMESIZES, &size) < 0)
            // Listing sizes is optional for a driver; one that lists none is asked directly.
            return i == 0 && (errno == EINVAL || errno == ENOTTY) && Takes640x480(io, fd, fourCC);
        if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
            if (size.discrete.width == kWidth && size.discrete.height == kHeight)
                return true;
            continue;
        }
        const v4l2_frmsize_stepwise& s = size.stepwise;
        const bool continuous = size.type == V4L2_FRMSIZE_TYPE_CONTINUOUS;
        // A stepwise or continuous answer describes all sizes in one entry, so it settles the
        // question without asking for the next index.
        return InRange(kWidth, s.min_width, s.max_width, continuous ? 1 : s.step_width) &&
               InRange(kHeight, s.min_height, s.max_height, continuous ? 1 : s.step_height);
    }
    return false;
}

std::string Label(const TVideoDevice& device) {
    return device.FriendlyName + " (" + device.Id + ")";
}

} // namespace

TV4l2Backend::TV4l2Backend(std::shared_ptr<TV4l2Io> io) : FIo(std::move(io)) {}

std::vector<TVideoDevice> TV4l2Backend::ListDevices() {
    std::vector<std::pair<long, std::string>> nodes;
    for (const std::string& path : FIo->ListNodes())
        if (const long n = NodeNumber(path); n >= 0)
            nodes.emplace_back(n, path);
    // Sorts by number, not by text, so that video2 comes before video10.
    std::sort(nodes.begin(), nodes.end());

    struct TFound {
        std::string Card, Bus, Path;
    };
    std::vector<TFound> found;
    std::string deniedPath;
    int deniedErr = 0;
    for (const auto& [number, path] : nodes) {
        TV4l2Fd fd(*FIo, path);
        if (!fd.IsOpen()) {
            // errno still belongs to the open in the TV4l2Fd constructor; a call placed before
            // this test could overwrite it. A refusal is only remembered here, because another
            // node may still be usable.
            if (errno == EACCES || errno == EPERM) {
                deniedErr = errno;
                deniedPath = path;
            }
            continue;
        }
        v4l2_capability cap{};
        if (FIo->Ioctl(fd.Get(), VIDIOC_QUERYCAP, &cap) < 0)
            continue;
        // device_caps describes this node; capabilities the whole physical device.
        const std::uint32_t caps =
            (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
        if ((caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING))
            found.push_back({FixedString(cap.card), FixedString(cap.bus_info), path});
    }
    if (found.empty() && deniedErr != 0)
        throw NoPermissionError(deniedPath, deniedErr);

    std::map<std::string, int> cardCount;
    for (const TFound& f : found)
        ++cardCount[f.Card];
    std::vector<TVideoDevice> devices;
    for (const TFound& f : found) {
        // Cameras of the same model report the same card name, so the bus is added where a name
        // occurs more than once. Two "Cam" entries become "Cam (bus A)" and "Cam (bus B)", while a
        // single one stays "Cam".
        const std::string name = cardCount[f.Card] > 1 ? f.Card + " (" + f.Bus + ")" : f.Card;
        // The third value is the Hardware string. It leaves out the path, so a camera that returns
        // on another node still compares equal.
        devices.push_back({name, f.Path, f.Card + '\n' + f.Bus});
    }
    return devices;
}

std::vector<TVideoFormat> TV4l2Backend::ListFormats(const TVideoDevice& device) {
    TV4l2Fd fd(*FIo, device.Id);
    if (!fd.IsOpen())
        throw CallError("open", Label(device), errno);
    std::vector<TVideoFormat> formats;
    for (std::uint32_t i = 0; i < kMaxEntries; ++i) {
        v4l2_fmtdesc desc{};
        desc.index = i;
        desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (FIo->Ioctl(fd.Get(), VIDIOC_ENUM_FMT, &desc) < 0) {
            // EINVAL means the index is past the last format; any other error is a real failure
            // and must not pass for a short list.
            if (errno == EINVAL)
                break;
            throw CallError("VIDIOC_ENUM_FMT", Label(device), errno);
        }
        // Formats are dropped here, before the user can choose them, if they cannot be decoded or
        // do not come in 640 x 480.
        if (!CanConvert(desc.pixelformat) || !Holds640x480(*FIo, fd.Get(), desc.pixelformat))
            continue;
        formats.push_back({desc.pixelformat, static_cast<int>(kWidth), static_cast<int>(kHeight),
                           FormatBitCount(desc.pixelformat),
                           DescribeFormat(desc.pixelformat, kWidth, kHeight)});
    }
    return formats;
}

std::unique_ptr<TCaptureStream> TV4l2Backend::Start(const TVideoDevice& device,
                                                    const TVideoFormat& format) {
    auto stream = std::make_unique<TV4l2Stream>(FIo, device.Id, Label(device));
    // If Open throws, the unique_ptr destroys the stream, whose destructor releases whatever had
    // been acquired by then.
    stream->Open(format.FourCC, static_cast<std::uint32_t>(format.Width),
                 static_cast<std::uint32_t>(format.Height));
    return stream;
}

} // namespace awacam
