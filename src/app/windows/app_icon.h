#pragma once

#include <QIcon>

namespace awacam {

// The program's icon for its windows: the one the package installs in the icon theme,
// or else the bubble sprite those icons are scaled from, which the program embeds.
QIcon AppIcon();

} // namespace awacam
