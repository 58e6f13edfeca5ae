#pragma once

#include <string>
#include <vector>

#include "camera_error.h"

namespace awacam {

// The camera messages a user meets, as data: each names the device (or file) and keeps
// what the system said.

// A failed call: the errno values a user can do something about get their own sentence
// (no permission, busy, no USB bandwidth, unplugged); any other names the call.
TCameraError CallError(const std::string& call, const std::string& device, int err);

// The device set another size or pixel format than the one asked for.
TCameraError RefusedFormatError(const std::string& device, const std::string& asked,
                                const std::string& answered);

// The stream delivers nothing, even after a restart.
TMessage SilentStreamMessage(const std::string& device);

// The driver ended the stream with an error while the device still answers: it was not
// unplugged, and connecting again may well work.
TMessage StreamFailedMessage(const std::string& device, int err);

// No /dev/video node could be opened for lack of permission.
TCameraError NoPermissionError(const std::string& device, int err);

// The device is not among those listed (any more).
TCameraError NotFoundError(const std::string& device);

// A camera file that cannot be played: about says what is wrong with the file at path,
// with values for its %2, %3..., and system what the system said, if it said anything.
TMessage ClipProblem(const std::string& path, TMessageText about,
                     std::vector<std::string> values = {}, std::string system = {});

// The system's own words for an errno value.
std::string SystemText(int err);

} // namespace awacam
