#pragma once

#include <string>

namespace awacam {

// A file name as the user can read it: valid UTF-8 as it is, each byte that is not part
// of a valid UTF-8 character, and each control character (C0 and DEL: escape, tab,
// line breaks), as \xHH (a Latin-1 "café" shows as "caf\xE9", a newline as "\x0A"). File names
// are bytes, and text for the window must be UTF-8; the name itself is kept for opening.
std::string ShownName(const std::string& bytes);

} // namespace awacam
