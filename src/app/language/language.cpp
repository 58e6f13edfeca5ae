#include "language.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace awacam {

bool UsesEnglish(TLanguage chosen, const QStringList& uiLanguages) {
    switch (chosen) {
    case TLanguage::Japanese:
        return false;
    case TLanguage::English:
        return true;
    case TLanguage::System:
        break;
    }
    if (uiLanguages.isEmpty())
        return false;
    const QString first = uiLanguages.constFirst();
    if (first == QLatin1String("C") || first == QLatin1String("POSIX"))
        return false;
    return QLocale(first).language() != QLocale::Japanese;
}

std::unique_ptr<QTranslator> InstallLanguage(TLanguage chosen) {
    if (!UsesEnglish(chosen, QLocale::system().uiLanguages()))
        return nullptr;
    auto translator = std::make_unique<QTranslator>();
    // Built into the program, so this fails only for a broken build.
    if (!translator->load(QStringLiteral(":/i18n/awacam_en.qm")))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

} // namespace awacam
