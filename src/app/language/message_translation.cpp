/*
 * Translates a message line by line: an exact lookup first, then the patterns in turn, whose
 * filled-in values are cut out of the line and put into the pattern's translation. The first
 * translated pattern that matches decides, so the order of PatternLines matters.
 */
#include "message_translation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <string>
#include <vector>

#include "camera_sentence.h"

namespace awacam {

namespace {

constexpr const char* Context = "camera";

QString TranslatedLine(const QString& line) {
    const QByteArray source = line.toUtf8();
    const QString exact = QCoreApplication::translate(Context, source.constData());
    // translate gives back its source when it knows no translation, so an equal text counts as
    // none.
    if (exact != line)
        return exact;
    for (const char* pattern : PatternLines) {
        const QString translated = QCoreApplication::translate(Context, pattern);
        if (translated == QString::fromUtf8(pattern))
            continue;
        // The pattern's text literally, each %n any text; the first value takes as much
        // as it can, since a device name may hold anything.
        static const QRegularExpression marker(QStringLiteral("%[1-9]"));
        QStringList literals = QString::fromUtf8(pattern).split(marker);
        for (QString& literal : literals)
            literal = QRegularExpression::escape(literal);
        // Anchored, so the whole line must fit. With the pattern "%1: %2", the line "a: b: c"
        // gives "a: b" and "c".
        const QRegularExpressionMatch m =
            QRegularExpression(
                QRegularExpression::anchoredPattern(literals.join(QStringLiteral("(.*)"))))
                .match(line);
        if (m.hasMatch()) {
            std::vector<std::string> values;
            // Capture 0 is the whole line, not a value.
            for (const QString& value : m.capturedTexts().mid(1))
                values.push_back(value.toStdString());
            return QString::fromStdString(FillPattern(translated.toStdString(), values));
        }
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
