#include "language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>

namespace awacam {

namespace {

// Where the build puts each language's texts (qt_add_translations' resource prefix).
const QString TextsFolder = QStringLiteral(":/i18n");
const QString TextsPrefix = QStringLiteral("awacam_");
const QString TextsSuffix = QStringLiteral(".qm");

// Tags as QLocale and the desktop write them, "en_GB" or "en-gb", compared alike.
QString Normal(const QString& tag) {
    return tag.toLower().replace(QLatin1Char('_'), QLatin1Char('-'));
}

bool Serves(const QString& language, const QString& tag) {
    const QString want = Normal(tag);
    const QString have = Normal(language);
    return want == have || want.startsWith(have + QLatin1Char('-'));
}

} // namespace

QStringList Languages() {
    QStringList languages{SourceLanguage};
    const QStringList files =
        QDir(TextsFolder)
            .entryList({TextsPrefix + QLatin1Char('*') + TextsSuffix}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        languages << file.chopped(TextsSuffix.size()).mid(TextsPrefix.size());
    return languages;
}

QString PickLanguage(const QStringList& languages, const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        // The narrowest that serves it: "pt-BR" before "pt".
        QString best;
        for (const QString& language : languages)
            if (Serves(language, tag) && language.size() > best.size())
                best = language;
        if (!best.isEmpty())
            return best;
    }
    return SourceLanguage;
}

std::unique_ptr<QTranslator> InstallLanguage(const QString& chosen) {
    const QString language =
        chosen.isEmpty() ? PickLanguage(Languages(), QLocale::system().uiLanguages()) : chosen;
    if (language == SourceLanguage)
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // Built into the program, so this fails only for a broken build.
    if (!translator->load(TextsFolder + QLatin1Char('/') + TextsPrefix + language + TextsSuffix))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace awacam
