#pragma once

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

} // namespace awacam
