/*
 * Offers a list of Motion-JPEG files as capture devices, with the file's path as the device id.
 * Listing devices opens no file; listing formats, asking why there are none and starting a stream
 * go through the shared clip cache. ListFormats and WhyNoFormats split one outcome: the first
 * turns a bad clip into an empty list, the second hands out the message behind it. Start lets the
 * same error through to its caller.
 */
#include "replay_backend.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

#include <linux/videodev2.h>

#include "camera_errors.h"
#include "field.h"
#include "format_names.h"
#include "mjpeg_file.h"
#include "shown_name.h"

namespace awacam {

TReplayBackend::TReplayBackend(std::vector<std::string> files, double fps, bool stepping,
                               TReplayClock clock)
    : TReplayBackend(std::make_shared<TClipCache>(std::move(files)), fps, stepping,
                     std::move(clock)) {}

TReplayBackend::TReplayBackend(std::shared_ptr<TClipCache> clips, double fps, bool stepping,
                               TReplayClock clock)
    : FClips(std::move(clips)), FFps(fps), FStepping(stepping), FClock(std::move(clock)) {
    // The negated range also refuses NaN, for which every comparison is false; 1000 passes, 0 and
    // 1000.5 throw.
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
    for (const std::string& file : FClips->Files()) {
        // A path ending in a slash has an empty filename, so the whole path is shown. The id keeps
        // the raw path, which IsOurs and the cache compare.
        const std::string name = std::filesystem::path(file).filename().string();
        devices.push_back({ShownName(name.empty() ? file : name), file});
    }
    return devices;
}

bool TReplayBackend::IsOurs(const TVideoDevice& device) const {
    return FClips->Holds(device.Id);
}

std::vector<TVideoFormat> TReplayBackend::ListFormats(const TVideoDevice& device) {
    if (!IsOurs(device))
        return {};
    try {
        // Called for its check alone; the clip stays cached, so a later Start on an unchanged file
        // does not read it again.
        FClips->Get(device.Id);
    } catch (const TCameraError&) {
        return {};
    }
    return {MjpegFormat()};
}

std::optional<TMessage> TReplayBackend::WhyNoFormats(const TVideoDevice& device) {
    if (!IsOurs(device))
        return std::nullopt;
    try {
        FClips->Get(device.Id);
    } catch (const TCameraError& e) {
        return e.Message();
    }
    return std::nullopt;
}

std::unique_ptr<TCaptureStream> TReplayBackend::Start(const TVideoDevice& device,
                                                      const TVideoFormat& format) {
    if (!IsOurs(device))
        throw TCameraError(ClipProblem(device.Id, TMessageText::NotReplayFile));
    const TVideoFormat offered = MjpegFormat();
    // Bit count and description are not compared.
    if (format.FourCC != offered.FourCC || format.Width != offered.Width ||
        format.Height != offered.Height) {
        throw TCameraError(ClipProblem(device.Id, TMessageText::ReplayFormatOnly));
    }
    // The stream shares ownership of the clip, so it keeps its frames even if the cache later
    // drops them for a changed file.
    return std::make_unique<TReplayStream>(FClips->Get(device.Id), FFps, FStepping, FClock);
}

} // namespace awacam
