#pragma once

#include <stdexcept>

#include "camera_message.h"

namespace awacam {

// A condition the user meets or must fix (busy, unplugged, no permission, a refused
// format, a camera file that cannot be played), for a message box. what() is the
// message in Japanese, the source language, for whoever catches it as any exception.
class TCameraError : public std::runtime_error {
public:
    explicit TCameraError(TMessage message);
    const TMessage& Message() const { return FMessage; }

private:
    TMessage FMessage;
};

} // namespace awacam
