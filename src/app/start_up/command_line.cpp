#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <string_view>

namespace awacam {

namespace {

constexpr std::string_view CameraFileOption = "camera-file";
constexpr std::string_view FpsOption = "fps";
constexpr std::string_view LangOption = "lang";
// Every option of ours that takes a value.
constexpr std::string_view ValueOptions[] = {CameraFileOption, FpsOption, LangOption};

// The option "--name" or "--name=value" that argument gives, if it is one of ours
// with a value; empty otherwise.
std::string_view ValueOptionAt(const std::string& argument, bool& inlineValue) {
    const std::string_view arg = argument;
    if (!arg.starts_with("--"))
        return {};
    const std::string_view rest = arg.substr(2);
    for (const std::string_view name : ValueOptions) {
        if (rest == name ||
            (rest.starts_with(name) && rest.size() > name.size() && rest[name.size()] == '=')) {
            inlineValue = rest.size() > name.size();
            return name;
        }
    }
    return {};
}

// The camera files' names as bytes, walking the arguments as the parser does: an option's
// value is the next argument whatever it looks like, and "--" ends the options.
std::vector<std::string> CameraFileValues(const std::vector<std::string>& arguments) {
    std::vector<std::string> files;
    for (std::size_t i = 1; i < arguments.size() && arguments[i] != "--";) {
        const std::size_t span = ValueOptionSpan(arguments, i);
        if (span == 0) {
            ++i;
            continue;
        }
        bool inlineValue = false;
        if (ValueOptionAt(arguments[i], inlineValue) == CameraFileOption) {
            if (inlineValue)
                files.push_back(arguments[i].substr(2 + CameraFileOption.size() + 1));
            else if (span == 2)
                files.push_back(arguments[i + 1]);
        }
        i += span;
    }
    return files;
}

TCommandLine Usage(const QString& message) {
    TCommandLine line;
    line.Action = TCommandLine::TAction::UsageError;
    line.Text = message;
    return line;
}

} // namespace

std::size_t ValueOptionSpan(const std::vector<std::string>& arguments, std::size_t i) {
    bool inlineValue = false;
    if (i >= arguments.size() || ValueOptionAt(arguments[i], inlineValue).empty())
        return 0;
    return inlineValue || i + 1 == arguments.size() ? 1 : 2;
}

TCommandLine ParseCommandLine(QCommandLineParser& parser,
                              const std::vector<std::string>& arguments) {
    // The window's title, in the window's language.
    parser.setApplicationDescription(
        QCoreApplication::translate("TForm1", "Webカメラを使った体感ゲーム"));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption cameraFile(
        QString::fromLatin1(CameraFileOption.data(), CameraFileOption.size()),
        QStringLiteral("Offer a Motion-JPEG file of 640 x 480 frames as a camera, after the "
                       "real ones. May be given more than once."),
        QStringLiteral("FILE"));
    const QCommandLineOption fps(
        QString::fromLatin1(FpsOption.data(), FpsOption.size()),
        QStringLiteral("Frames per second at which camera files play (above 0, at most "
                       "1000; default 30)."),
        QStringLiteral("N"), QString::number(TCommandLine::DefaultFps));
    const QCommandLineOption lang(
        QString::fromLatin1(LangOption.data(), LangOption.size()),
        QStringLiteral("The window's language: %1 (default: the user's language).")
            .arg(Languages().join(QStringLiteral(", "))),
        QStringLiteral("LANG"));
    const QCommandLineOption healthFigures(
        QStringLiteral("health-figures"),
        QStringLiteral("Write the figures behind each camera hint to standard error."));
    parser.addOption(cameraFile);
    parser.addOption(fps);
    parser.addOption(lang);
    parser.addOption(healthFigures);

    QStringList texts;
    for (const std::string& argument : arguments)
        texts << QString::fromLocal8Bit(argument);
    if (!parser.parse(texts))
        return Usage(parser.errorText());

    TCommandLine line;
    // Before help, which is given in that language.
    const QString language = parser.value(lang);
    if (Languages().contains(language))
        line.Language = language;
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

    if (parser.isSet(lang) && line.Language.isEmpty())
        return Usage(QStringLiteral("Invalid value '%1' for --lang: give one of %2.")
                         .arg(language, Languages().join(QStringLiteral(", "))));

    bool number = false;
    const QString fpsText = parser.value(fps);
    line.Fps = fpsText.toDouble(&number);
    // Written so that NaN fails too.
    if (!number || !(line.Fps > 0.0 && line.Fps <= TCommandLine::MaxFps))
        return Usage(QStringLiteral("Invalid value '%1' for --fps: give a number above 0 "
                                    "and at most 1000.")
                         .arg(fpsText));

    // From the bytes given, not the parser's text: a name that is not valid UTF-8 would
    // come back from the text changed, and open another file or none.
    line.CameraFiles = CameraFileValues(arguments);
    line.HealthFigures = parser.isSet(healthFigures);
    return line;
}

} // namespace awacam
