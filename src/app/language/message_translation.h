#pragma once

#include <QString>

namespace awacam {

// message in the window's language: each line that is a sentence of the camera layer,
// or one of its patterns with values filled in, is translated; other lines (device
// names, what the system said) stay as they are. Without a translation the message comes
// back unchanged.
QString TranslatedMessage(const QString& message);

} // namespace awacam
