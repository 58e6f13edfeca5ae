#pragma once

#include <string>

#include "capture.h"
#include "message_wording.h"

namespace awacam::test {

// The stream's pending failure as the Japanese window words it; empty for none.
inline std::string TakenError(TCaptureStream& stream) {
    const std::optional<TMessage> error = stream.TakeError();
    return error ? Worded(*error) : std::string();
}

} // namespace awacam::test
