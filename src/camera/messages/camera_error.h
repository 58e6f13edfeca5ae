#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "message_texts.h"

namespace awacam {

// A camera message as data, worded only where it is shown: a sentence saying what
// happened and what to do, then a line naming the device or file and what is wrong.
struct TMessage {
    TMessageText Id;
    std::vector<std::string> Values; // the sentence's %1, %2...
    TMessageText About = TMessageText::Named;
    std::vector<std::string> AboutValues; // the line's %1, %2...; the system's words follow
    std::string System;                   // what the system said, as it said it; may be empty

    bool operator==(const TMessage&) const = default;
};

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
