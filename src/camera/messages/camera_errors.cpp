/*
 * Turns errno values and device or file details into two-part messages: an opening sentence, then
 * a line naming the device or file. Some come back wrapped in a TCameraError, others as a plain
 * TMessage. Where an errno is given, SystemText puts it into words for the message's last field.
 */
#include "camera_errors.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace awacam {

namespace {

// values fill the sentence's own placeholders; device becomes %1 of the NamedSays line, and the
// system text its %2 once worded.
TCameraError DeviceSaid(TMessageText sentence, const std::string& device, int err,
                        std::vector<std::string> values = {}) {
    return TCameraError(
        {sentence, std::move(values), TMessageText::NamedSays, {device}, SystemText(err)});
}

} // namespace

std::string SystemText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

TCameraError NoPermissionError(const std::string& device, int err) {
    return DeviceSaid(TMessageText::NoPermission, device, err);
}

TCameraError CallError(const std::string& call, const std::string& device, int err) {
    switch (err) {
    case EACCES:
    case EPERM:
        return NoPermissionError(device, err);
    case EBUSY:
        return DeviceSaid(TMessageText::Busy, device, err);
    case ENOSPC:
        return DeviceSaid(TMessageText::NoBandwidth, device, err);
    case ENODEV:
    case ENOENT:
    case ENXIO:
    case EIO:
        return DeviceSaid(TMessageText::Unplugged, device, err);
    default:
        // Only this sentence has a placeholder for the call, so the cases above drop the call's
        // name.
        return DeviceSaid(TMessageText::FailedCall, device, err, {call});
    }
}

TCameraError RefusedFormatError(const std::string& device, const std::string& asked,
                                const std::string& answered) {
    return TCameraError(
        {TMessageText::RefusedFormat, {}, TMessageText::AskedGot, {device, asked, answered}, {}});
}

TMessage SilentStreamMessage(const std::string& device) {
    return {TMessageText::Silent, {}, TMessageText::Named, {device}, {}};
}

TMessage StreamFailedMessage(const std::string& device, int err) {
    return {TMessageText::StreamFailed, {}, TMessageText::NamedSays, {device}, SystemText(err)};
}

TCameraError NotFoundError(const std::string& device) {
    return TCameraError({TMessageText::NotFound, {}, TMessageText::Named, {device}, {}});
}

TMessage ClipProblem(const std::string& path, TMessageText about, std::vector<std::string> values,
                     std::string system) {
    // The path goes in front to become %1, so the caller's values start at %2: {"64"} with
    // ClipTooBig becomes {path, "64"}.
    values.insert(values.begin(), path);
    return {TMessageText::ClipUnplayable, {}, about, std::move(values), std::move(system)};
}

} // namespace awacam
