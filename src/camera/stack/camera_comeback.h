#pragma once

#include <memory>

#include "capture.h"

namespace awacam {

// How often the window looks for an unplugged camera: often enough that play resumes at
// once, seldom enough that opening each node to ask costs nothing.
inline constexpr int ComebackLookMs = 500;

// Whether a stream that failed with this message may find its camera again: only an
// unplugged one comes back; any other failure waits for the player.
bool CanComeBack(const TMessage& failure);

// Watches for an unplugged camera to appear again, the same physical device (card and
// bus), on any node, and starts it with the format it had. Any other camera is left alone.
class TCameraComeback {
public:
    TCameraComeback(TCaptureBackend& backend, TVideoDevice device, TVideoFormat format);

    // Looks once: the stream, started, when the camera is back; none while it is away or
    // not ready yet (busy, its node not yet ours to open), and the next look tries again.
    std::unique_ptr<TCaptureStream> Look();

    // The camera as last found, with its new node once it is back.
    const TVideoDevice& Device() const { return FDevice; }

private:
    TCaptureBackend& FBackend;
    TVideoDevice FDevice;
    TVideoFormat FFormat;
};

} // namespace awacam
