#pragma once

#include <QStringList>
#include <QTranslator>
#include <memory>

namespace awacam {

// The window's language: the one the command line asks for, or else the user's.
enum class TLanguage { System, Japanese, English };

// Japanese, the language of the source texts, for a Japanese user and for one with no
// language set (the C or POSIX locale); English for everyone else. uiLanguages are the
// user's languages, most wanted first, as QLocale gives them.
bool UsesEnglish(TLanguage chosen, const QStringList& uiLanguages);

// Installs the English texts on the running application if UsesEnglish says so for the
// system's languages; the translator stays in use for as long as the result lives.
std::unique_ptr<QTranslator> InstallLanguage(TLanguage chosen);

} // namespace awacam
