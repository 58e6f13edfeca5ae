#pragma once

#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "clip_cache.h"
#include "replay_stream.h"

namespace awacam {

// Motion-JPEG files played as cameras: one device per file, named by the file's name, with
// the one format a camera sending 640 x 480 MJPEG offers.
class TReplayBackend : public TCaptureBackend {
public:
    // Throws std::invalid_argument unless 0 < fps <= MaxFps. Files are read only when a
    // device's formats are listed or it is started, so a bad file is still listed.
    explicit TReplayBackend(std::vector<std::string> files, double fps = 30.0,
                            bool stepping = false, TReplayClock clock = SteadyReplayClock());
    // The files of clips, read through it, so that another reader shares what it read.
    TReplayBackend(std::shared_ptr<TClipCache> clips, double fps, bool stepping,
                   TReplayClock clock = SteadyReplayClock());

    static constexpr double MaxFps = 1000.0;
    static TVideoFormat MjpegFormat();

    std::vector<TVideoDevice> ListDevices() override;
    // The MJPEG format when the file is a good 640 x 480 clip, otherwise none.
    std::vector<TVideoFormat> ListFormats(const TVideoDevice& device) override;
    // What is wrong with the device's file, when it offers no format.
    std::optional<TMessage> WhyNoFormats(const TVideoDevice& device) override;
    // Throws TCameraError saying what is wrong with the file, or that the device or the
    // format is not one of this back end's.
    std::unique_ptr<TCaptureStream> Start(const TVideoDevice& device,
                                          const TVideoFormat& format) override;

private:
    bool IsOurs(const TVideoDevice& device) const;

    std::shared_ptr<TClipCache> FClips;
    double FFps;
    bool FStepping;
    TReplayClock FClock;
};

} // namespace awacam
