/*
 * Turns the argument list into a TCommandLine that holds either an early outcome (usage error,
 * help, version) or the settings for a run. The options and description are registered on the
 * caller's parser, so they remain there after the return. Checks run in a fixed order and the
 * first that applies returns: parse errors, help, version, stray arguments, then the values of
 * --lang and --fps.
 */
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

namespace awacam {

namespace {

// Starts from a new TCommandLine, so a language already read from --lang is not carried into the
// error.
TCommandLine Usage(const QString& message) {
    TCommandLine line;
    line.Action = TCommandLine::TAction::UsageError;
    line.Text = message;
    return line;
}

} // namespace

TCommandLine ParseCommandLine(QCommandLineParser& parser, const QStringList& arguments) {
    // The window's title, in the window's language.
    parser.setApplicationDescription(
        QCoreApplication::translate("TForm1", "Webカメラを使った体感ゲーム"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption cameraFile(
        QStringLiteral("camera-file"),
        QStringLiteral("Offer a Motion-JPEG file of 640 x 480 frames as a camera, after the "
                       "real ones. May be given more than once."),
        QStringLiteral("FILE"));
    const QCommandLineOption fps(
        QStringLiteral("fps"),
        QStringLiteral("Frames per second at which camera files play (above 0, at most "
                       "1000; default 30)."),
        QStringLiteral("N"), QString::number(TCommandLine::DefaultFps));
    const QCommandLineOption lang(
        QStringLiteral("lang"),
        QStringLiteral("The window's language, ja or en (default: the user's language)."),
        QStringLiteral("LANG"));
    parser.addOption(cameraFile);
    parser.addOption(fps);
    parser.addOption(lang);

    // parse() only reports failure, where process() would print the message and exit by itself.
    // Unknown options and missing values end here, even beside --help.
    if (!parser.parse(arguments))
        return Usage(parser.errorText());

    TCommandLine line;
    // Before help, which is given in that language.
    const QString language = parser.value(lang);
    // Another value is not refused yet: "--lang fr --help" still gets help.
    if (language == QLatin1String("ja"))
        line.Language = TLanguage::Japanese;
    else if (language == QLatin1String("en"))
        line.Language = TLanguage::English;
    // addHelpOption() registers --help-all as a separate option, so it has to be asked for by
    // name.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        line.Action = TCommandLine::TAction::Help;
        return line;
    }
    if (parser.isSet(version)) {
        line.Action = TCommandLine::TAction::Version;
        return line;
    }
    // A file name is easily given without its option; saying so beats ignoring it.
    if (!parser.positionalArguments().isEmpty())
        return Usage(QStringLiteral("Unexpected argument '%1'; give a camera file with "
                                    "--camera-file FILE.")
                         .arg(parser.positionalArguments().constFirst()));

    // Without isSet() a command line that leaves --lang out would be refused too.
    if (parser.isSet(lang) && line.Language == TLanguage::System)
        return Usage(QStringLiteral("Invalid value '%1' for --lang: give ja or en.").arg(language));

    bool number = false;
    // The last --fps wins, so "--fps 10 --fps 25" gives 25; without one, the default's text takes
    // the same path.
    const QString fpsText = parser.value(fps);
    line.Fps = fpsText.toDouble(&number);
    // Written so that NaN fails too.
    if (!number || !(line.Fps > 0.0 && line.Fps <= TCommandLine::MaxFps))
        return Usage(QStringLiteral("Invalid value '%1' for --fps: give a number above 0 "
                                    "and at most 1000.")
                         .arg(fpsText));

    // Back to the bytes of argv, so any file name opens as typed.
    for (const QString& file : parser.values(cameraFile))
        line.CameraFiles.push_back(QFile::encodeName(file).toStdString());
    return line;
}

} // namespace awacam
