/*
 * Turns a message into the window's language one line at a time, keeping the line breaks.
 * TranslatedLine recovers the values by matching a line against the untranslated patterns, and
 * Fill puts them into the translated one, whose markers may stand in another order.
 */
#include "message_translation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>

#include "camera_sentence.h"

namespace awacam {

namespace {

constexpr const char* Context = "camera";

const QRegularExpression& Marker() {
    static const QRegularExpression marker(QStringLiteral("%([1-9])"));
    return marker;
}

// translated with %n replaced by values[n - 1], in one pass.
QString Fill(const QString& translated, const QStringList& values) {
    // Markers are sought in translated only, so a "%2" inside a value is not replaced in turn.
    // "%2: %1" with "a" and "b" gives "b: a".
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : Marker().globalMatch(translated)) {
        const qsizetype index = m.captured(1).toInt() - 1;
        // A marker without a value stays as written: done does not move, so the next copy includes
        // it.
        if (index >= values.size())
            continue;
        out += translated.mid(done, m.capturedStart() - done) + values[index];
        done = m.capturedEnd();
    }
    return out + translated.mid(done);
}

QString TranslatedLine(const QString& line) {
    const QByteArray source = line.toUtf8();
    const QString exact = QCoreApplication::translate(Context, source.constData());
    if (exact != line)
        return exact;
    for (const char* pattern : PatternLines) {
        const QString translated = QCoreApplication::translate(Context, pattern);
        if (translated == QString::fromUtf8(pattern))
            continue;
        // The pattern's text literally, each %n any text; the first value takes as much
        // as it can, since a device name may hold anything.
        QStringList literals = QString::fromUtf8(pattern).split(Marker());
        for (QString& literal : literals)
            literal = QRegularExpression::escape(literal);
        const QRegularExpressionMatch m =
            QRegularExpression(
                QRegularExpression::anchoredPattern(literals.join(QStringLiteral("(.*)"))))
                .match(line);
        // Values are numbered by their place in the line, so the untranslated pattern must have
        // its markers in the order %1, %2 and on.
        if (m.hasMatch())
            return Fill(translated, m.capturedTexts().mid(1));
    }
    return line;
}

} // namespace

QString TranslatedMessage(const QString& message) {
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines)
        line = TranslatedLine(line);
    return lines.join(QLatin1Char('\n'));
}

} // namespace awacam
