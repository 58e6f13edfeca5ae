/*
 * Matches a freshly listed device to the lost one by its Hardware string and starts it with the
 * remembered format.
 */
#include "camera_comeback.h"

#include <utility>

namespace awacam {

bool CanComeBack(const TMessage& failure) {
    return failure.Id == TMessageText::Unplugged;
}

TCameraComeback::TCameraComeback(TCaptureBackend& backend, TVideoDevice device, TVideoFormat format)
    : FBackend(backend), FDevice(std::move(device)), FFormat(std::move(format)) {}

std::unique_ptr<TCaptureStream> TCameraComeback::Look() {
    // Two devices without a Hardware string would compare equal, so an empty one must not be
    // searched for.
    if (FDevice.Hardware.empty())
        return nullptr;
    try {
        for (const TVideoDevice& device : FBackend.ListDevices()) {
            if (device.Hardware != FDevice.Hardware)
                continue;
            std::unique_ptr<TCaptureStream> stream = FBackend.Start(device, FFormat);
            // Reached only when Start did not throw, so a failed try keeps the earlier device.
            FDevice = device;
            return stream;
        }
    } catch (const TCameraError&) {
        // Back but not ready, or nothing listed at all: the next look tries again.
    }
    return nullptr;
}

} // namespace awacam
