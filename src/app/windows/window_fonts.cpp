#include "window_fonts.h"

#include <QStringList>

namespace awacam {

namespace {

// IPAPGothic has the metrics of the design font, and any Japanese sans does after that.
QStringList JapaneseSans() {
    return {QStringLiteral("ＭＳ Ｐゴシック"),  QStringLiteral("MS PGothic"),
            QStringLiteral("IPAPGothic"),       QStringLiteral("IPAGothic"),
            QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
            QStringLiteral("VL PGothic"),       QStringLiteral("TakaoPGothic")};
}

QFont SansFont(const QStringList& families, int pixelSize) {
    QFont font;
    font.setFamilies(families);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont MainWindowFont() {
    // The Japanese fonts draw Latin too; DejaVu Sans is there for when none of them is.
    return SansFont(JapaneseSans() << QStringLiteral("DejaVu Sans"), 13);
}

QFont DialogFont() {
    return SansFont(
        QStringList{QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")} + JapaneseSans(), 11);
}

} // namespace awacam
