#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>
#include <optional>
#include <string_view>

#include "shown_name.h"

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
    // The message quotes what was typed: its control characters must not reach the terminal.
    line.Text = QString::fromStdString(ShownName(message.toStdString()));
    return line;
}

// The options read after parsing.
struct TOptions {
    QCommandLineOption help, version, fps, lang, mute, healthFigures;
};

TOptions AddOptions(QCommandLineParser& parser) {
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
    const QCommandLineOption mute(QStringLiteral("mute"),
                                  QStringLiteral("Start with the sounds off (M turns them on)."));
    parser.addOption(cameraFile);
    parser.addOption(fps);
    parser.addOption(lang);
    parser.addOption(mute);
    parser.addOption(healthFigures);
    return {help, version, fps, lang, mute, healthFigures};
}

// Help or version, when asked for: the parser gives those.
std::optional<TCommandLine::TAction> AnswerAsked(const QCommandLineParser& parser,
                                                 const TOptions& options) {
    if (parser.isSet(options.help) || parser.isSet(QStringLiteral("help-all")))
        return TCommandLine::TAction::Help;
    if (parser.isSet(options.version))
        return TCommandLine::TAction::Version;
    return std::nullopt;
}

// What is wrong with the arguments besides --fps, first things first; empty for nothing.
QString Mistake(const QCommandLineParser& parser, const TOptions& options,
                const QString& language) {
    // A file name is easily given without its option; saying so beats ignoring it.
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument '%1'; give a camera file with "
                              "--camera-file FILE.")
            .arg(parser.positionalArguments().constFirst());
    if (parser.isSet(options.lang) && language.isEmpty())
        return QStringLiteral("Invalid value '%1' for --lang: give one of %2.")
            .arg(parser.value(options.lang), Languages().join(QStringLiteral(", ")));
    return {};
}

// The rate --fps gives, or none for a value a clip cannot play at.
std::optional<double> FpsGiven(const QString& text) {
    bool number = false;
    const double fps = text.toDouble(&number);
    // Written so that NaN fails too.
    if (!number || !(fps > 0.0 && fps <= TCommandLine::MaxFps))
        return std::nullopt;
    return fps;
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
    const TOptions options = AddOptions(parser);
    QStringList texts;
    for (const std::string& argument : arguments)
        texts << QString::fromLocal8Bit(argument);
    if (!parser.parse(texts))
        return Usage(parser.errorText());

    TCommandLine line;
    // Before help, which is given in that language.
    if (const QString language = parser.value(options.lang); Languages().contains(language))
        line.Language = language;
    if (const std::optional<TCommandLine::TAction> answer = AnswerAsked(parser, options)) {
        line.Action = *answer;
        return line;
    }
    if (const QString mistake = Mistake(parser, options, line.Language); !mistake.isEmpty())
        return Usage(mistake);

    const QString fpsText = parser.value(options.fps);
    const std::optional<double> fps = FpsGiven(fpsText);
    if (!fps)
        return Usage(QStringLiteral("Invalid value '%1' for --fps: give a number above 0 "
                                    "and at most 1000.")
                         .arg(fpsText));
    line.Fps = *fps;

    // From the bytes given, not the parser's text: a name that is not valid UTF-8 would
    // come back from the text changed, and open another file or none.
    line.CameraFiles = CameraFileValues(arguments);
    line.HealthFigures = parser.isSet(options.healthFigures);
    line.Muted = parser.isSet(options.mute);
    return line;
}

} // namespace awacam
