/*
 * Asks the icon theme first, with the embedded picture as fallback.
 */
#include "app_icon.h"

namespace awacam {

QIcon AppIcon() {
    return QIcon::fromTheme(QStringLiteral("io.github.awacam.Awacam"),
                            QIcon(QStringLiteral(":/bubble.png")));
}

} // namespace awacam
