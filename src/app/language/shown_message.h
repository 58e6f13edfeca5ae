#pragma once

#include <QString>
#include <vector>

#include "camera_error.h"

namespace awacam {

// A camera message in the window's language: its texts translated (context "camera"),
// names and figures as they are. Without a translation it is the Japanese.
QString ShownMessage(const TMessage& message);

// Several messages, one paragraph each.
QString ShownMessages(const std::vector<TMessage>& messages);

} // namespace awacam
