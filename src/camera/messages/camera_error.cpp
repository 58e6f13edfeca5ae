/*
 * Builds an exception that carries both a message's data and its Japanese wording.
 */
#include "camera_error.h"

#include <utility>

#include "message_wording.h"

namespace awacam {

// The base is initialised first, so Worded reads message before it is moved from.
TCameraError::TCameraError(TMessage message)
    : std::runtime_error(Worded(message)), FMessage(std::move(message)) {}

} // namespace awacam
