#pragma once

#include <memory>

#include "capture.h"
#include "v4l2_io.h"

namespace awacam {

// Cameras the kernel offers through V4L2. Device ids are the node paths.
class TV4l2Backend : public TCaptureBackend {
public:
    explicit TV4l2Backend(std::shared_ptr<TV4l2Io> io = KernelIo());

    // Capture nodes that can stream, in node-number order; nodes of the same camera that
    // carry only metadata are left out. Throws the permission error when nothing could
    // be listed because a node refused us.
    std::vector<TVideoDevice> ListDevices() override;
    std::vector<TVideoFormat> ListFormats(const TVideoDevice& device) override;
    std::unique_ptr<TCaptureStream> Start(const TVideoDevice& device,
                                          const TVideoFormat& format) override;

private:
    std::shared_ptr<TV4l2Io> FIo;
};

} // namespace awacam
