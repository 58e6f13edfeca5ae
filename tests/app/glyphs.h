#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>

namespace awacam::test {

// Characters of text that the font, after fallback, draws with no glyph.
inline QString Missing(const QString& text, const QFont& font) {
    QString missing;
    for (QChar c : text) {
        QTextLayout layout(QString(c), font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        bool drawn = false;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (quint32 glyph : run.glyphIndexes())
                drawn = glyph != 0;
        if (!drawn)
            missing += c;
    }
    return missing;
}

} // namespace awacam::test
