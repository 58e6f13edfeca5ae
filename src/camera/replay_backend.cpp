/*
 * Presents Motion-JPEG files as capture devices whose id is the file's path. ListDevices works on
 * the path text alone, while ListFormats and Start each load the clip anew, so a file can still
 * fail at Start after its format was listed. A bad clip gives an empty list in the first case and
 * an exception in the second.
 */
#include "replay_backend.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include <linux/videodev2.h>

#include "field.h"
#include "format_names.h"
#include "mjpeg_file.h"

namespace awacam {

TReplayBackend::TReplayBackend(std::vector<std::string> files, double fps, bool stepping,
                               TReplayClock clock)
    : FFiles(std::move(files)), FFps(fps), FStepping(stepping), FClock(std::move(clock)) {
    // Negating the whole range makes NaN fail as well, which testing for fps <= 0 would let
    // through.
    if (!(fps > 0.0 && fps <= MaxFps)) {
        throw std::invalid_argument("the replay rate must be above 0 and at most " +
                                    std::to_string(static_cast<int>(MaxFps)) +
                                    " frames per second");
    }
}

TVideoFormat TReplayBackend::MjpegFormat() {
    TVideoFormat format;
    format.FourCC = V4L2_PIX_FMT_MJPEG;
    format.Width = FieldWidth;
    format.Height = FieldHeight;
    format.BitCount = FormatBitCount(format.FourCC);
    format.Description = DescribeFormat(format.FourCC, format.Width, format.Height);
    return format;
}

std::vector<TVideoDevice> TReplayBackend::ListDevices() {
    std::vector<TVideoDevice> devices;
    for (const std::string& file : FFiles) {
        std::string name = std::filesystem::path(file).filename().string();
        // A path without a last component, such as one ending in a slash, is shown whole rather
        // than as an empty name.
        devices.push_back({name.empty() ? file : std::move(name), file});
    }
    return devices;
}

bool TReplayBackend::IsOurs(const TVideoDevice& device) const {
    // Ids are compared as text, so "./a.mjpg" does not match a listed "a.mjpg".
    return std::find(FFiles.begin(), FFiles.end(), device.Id) != FFiles.end();
}

std::vector<TVideoFormat> TReplayBackend::ListFormats(const TVideoDevice& device) {
    if (!IsOurs(device))
        return {};
    try {
        // Built only to see whether loading throws, and released at the end of the block.
        TMjpegFile clip(device.Id);
    } catch (const TCameraError&) {
        return {};
    }
    return {MjpegFormat()};
}

std::unique_ptr<TCaptureStream> TReplayBackend::Start(const TVideoDevice& device,
                                                      const TVideoFormat& format) {
    if (!IsOurs(device))
        throw TCameraError("\"" + device.Id + "\" is not a replay file.");
    const TVideoFormat offered = MjpegFormat();
    if (format.FourCC != offered.FourCC || format.Width != offered.Width ||
        format.Height != offered.Height) {
        throw TCameraError("The replay file \"" + device.Id +
                           "\" offers only MJPG frames of 640 x 480 pixels.");
    }
    // The stream gets a clip of its own; if loading throws, no stream is made.
    return std::make_unique<TReplayStream>(TMjpegFile(device.Id), FFps, FStepping, FClock);
}

} // namespace awacam
