#pragma once

#include <string>

#include "camera_error.h"

namespace awacam {

// The messages a user sees in the message box, in Japanese, each followed on its own
// line by the device and what the system said.

// A failed call: the errno values a user can do something about get their own sentence
// (no permission, busy, no USB bandwidth, unplugged); any other names the call.
TCameraError CallError(const std::string& call, const std::string& device, int err);

// The device set another size or pixel format than the one asked for.
TCameraError RefusedFormatError(const std::string& device, const std::string& asked,
                                const std::string& answered);

// The stream delivers nothing, even after a restart.
std::string SilentStreamMessage(const std::string& device);

// The driver ended the stream with an error while the device still answers: it was not
// unplugged, and connecting again may well work.
std::string StreamFailedMessage(const std::string& device, int err);

// No /dev/video node could be opened for lack of permission.
TCameraError NoPermissionError(const std::string& device, int err);

} // namespace awacam
