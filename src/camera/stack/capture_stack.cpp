/*
 * Presents several back ends as one by putting a back end's position in front of each device id.
 * ListDevices writes that prefix; Route reads it, strips it and picks the back end, and the other
 * calls about a device go through Route first. Positions stay valid because back ends are only
 * appended.
 */
#include "capture_stack.h"

#include <exception>
#include <string>

#include "camera_errors.h"

namespace awacam {

void TCaptureStack::Add(std::unique_ptr<TCaptureBackend> backend) {
    FBackends.push_back(std::move(backend));
}

std::vector<TVideoDevice> TCaptureStack::ListDevices() {
    std::vector<TVideoDevice> devices;
    std::exception_ptr firstError;
    for (std::size_t i = 0; i < FBackends.size(); ++i) {
        try {
            for (TVideoDevice d : FBackends[i]->ListDevices()) {
                d.Id = std::to_string(i) + ":" + d.Id;
                devices.push_back(std::move(d));
            }
        } catch (const TCameraError&) {
            // Keeps the first failure, which is rethrown below if the whole list stays empty.
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (devices.empty() && firstError)
        std::rethrow_exception(firstError);
    return devices;
}

std::pair<TCaptureBackend*, TVideoDevice> TCaptureStack::Route(const TVideoDevice& device) const {
    const std::size_t colon = device.Id.find(':');
    std::size_t index = FBackends.size();
    // Only digits may stand before the first colon: "1:/dev/video0" gives index 1 and inner id
    // "/dev/video0", and later colons stay in the inner id. Any other shape leaves index at
    // FBackends.size(), which the next check turns into the not-found error.
    if (colon != std::string::npos && colon > 0 &&
        device.Id.find_first_not_of("0123456789") == colon)
        index = std::stoul(device.Id.substr(0, colon));
    if (index >= FBackends.size())
        throw NotFoundError(device.FriendlyName);
    TVideoDevice inner = device;
    inner.Id = device.Id.substr(colon + 1);
    return {FBackends[index].get(), inner};
}

std::vector<TVideoFormat> TCaptureStack::ListFormats(const TVideoDevice& device) {
    const auto [backend, inner] = Route(device);
    return backend->ListFormats(inner);
}

std::optional<TMessage> TCaptureStack::WhyNoFormats(const TVideoDevice& device) {
    const auto [backend, inner] = Route(device);
    return backend->WhyNoFormats(inner);
}

std::unique_ptr<TCaptureStream> TCaptureStack::Start(const TVideoDevice& device,
                                                     const TVideoFormat& format) {
    const auto [backend, inner] = Route(device);
    return backend->Start(inner, format);
}

} // namespace awacam
