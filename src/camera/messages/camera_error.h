#pragma once

#include <stdexcept>

namespace awacam {

// A condition the user meets or must fix (busy, unplugged, no permission, a refused
// format); its message is meant for a message box.
class TCameraError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace awacam
