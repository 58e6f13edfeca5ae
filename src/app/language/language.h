#pragma once

#include <QString>
#include <QStringList>
#include <QTranslator>
#include <memory>

namespace awacam {

// Japanese, the language of the source texts.
inline const QString SourceLanguage = QStringLiteral("ja");

// The languages the window speaks, as BCP 47 tags: Japanese, then every one whose
// translation is built into the program.
QStringList Languages();

// The first of uiLanguages (the user's, most wanted first, as QLocale gives them) that
// one of languages serves, Japanese when none does. A language serves a tag that is it or
// narrows it: "en" serves "en-GB", not the other way round.
QString PickLanguage(const QStringList& languages, const QStringList& uiLanguages);

// Installs the texts of chosen, one of Languages(), or when chosen is empty of the one
// PickLanguage gives for the system's languages; nothing for Japanese. The translator
// stays in use for as long as the result lives.
std::unique_ptr<QTranslator> InstallLanguage(const QString& chosen);

} // namespace awacam
