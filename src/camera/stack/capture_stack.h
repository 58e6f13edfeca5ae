#pragma once

#include <memory>
#include <vector>

#include "capture.h"

namespace awacam {

// All capture back ends as one: devices of each back end in the order the back ends were
// added, and every call about a device routed to the back end that listed it. The ids it
// hands out carry the back end's number ("1:/dev/video0"); back ends see their own ids.
class TCaptureStack : public TCaptureBackend {
public:
    void Add(std::unique_ptr<TCaptureBackend> backend);

    // A back end that fails to list is skipped; its error is thrown only when no other
    // back end lists anything.
    std::vector<TVideoDevice> ListDevices() override;
    std::vector<TVideoFormat> ListFormats(const TVideoDevice& device) override;
    std::optional<TMessage> WhyNoFormats(const TVideoDevice& device) override;
    std::unique_ptr<TCaptureStream> Start(const TVideoDevice& device,
                                          const TVideoFormat& format) override;

private:
    // The owning back end and the device as that back end knows it.
    std::pair<TCaptureBackend*, TVideoDevice> Route(const TVideoDevice& device) const;

    std::vector<std::unique_ptr<TCaptureBackend>> FBackends;
};

} // namespace awacam
