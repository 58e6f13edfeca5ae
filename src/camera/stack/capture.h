#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "camera_error.h"
#include "frame_source.h"

namespace awacam {

struct TVideoDevice {
    std::string FriendlyName; // what the dialog lists
    std::string Id;           // what the back end opens (a device node, a file)
    // The physical device, the same when it comes back on another node (a camera's card
    // and bus); empty where nothing can come back.
    std::string Hardware = {};
};

struct TVideoFormat {
    std::uint32_t FourCC = 0; // V4L2 pixel format code
    int Width = 0;
    int Height = 0;
    int BitCount = 0;
    std::string Description; // the dialog's line for it
};

// A running capture. Destroying it stops the stream and releases the device. GetBitmap,
// GetPreview and TakeError are called from one thread (the UI's); frames may arrive on
// another.
class TCaptureStream : public TFrameSource {
public:
    // A small picture of the newest frame, upright and not mirrored, at most maxWidth x
    // maxHeight; false and bmp unchanged when no frame came since the last call.
    virtual bool GetPreview(TBitmap& bmp, int maxWidth, int maxHeight) = 0;
    // A failure the capture found since the last call (unplugged, silent stream), reported
    // once; none when there is none.
    virtual std::optional<TMessage> TakeError() = 0;
};

// One kind of capture device (V4L2 cameras, replayed files, a test fake).
class TCaptureBackend {
public:
    virtual ~TCaptureBackend() = default;
    virtual std::vector<TVideoDevice> ListDevices() = 0;
    // The device's 640 x 480 formats that can be decoded, in the device's order.
    virtual std::vector<TVideoFormat> ListFormats(const TVideoDevice& device) = 0;
    // Why the device offers no format, where ListFormats gives none and the back end
    // knows (a camera file that cannot be played); none otherwise.
    virtual std::optional<TMessage> WhyNoFormats(const TVideoDevice&) { return std::nullopt; }
    // Throws TCameraError when the device cannot be started with that format.
    virtual std::unique_ptr<TCaptureStream> Start(const TVideoDevice& device,
                                                  const TVideoFormat& format) = 0;
};

} // namespace awacam
