#pragma once

#include <functional>
#include <string>

#include "camera_message.h"

namespace awacam {

// A text of the table in the language shown, from its Japanese; none keeps the Japanese.
using TTranslate = std::function<std::string(const char* japanese)>;

// The message as the user reads it: its sentence, a line break, its line about the
// device or file, each text translated and its %1, %2... filled in one pass (a value
// holding "%2" stays as it is). Names and the system's words are shown as ShownName
// shows them, so that no byte of theirs can break a line or the terminal.
std::string Worded(const TMessage& message, const TTranslate& translate = {});

} // namespace awacam
