#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <exception>
#include <memory>

#include "U_main.h"
#include "app_icon.h"
#include "argument_split.h"
#include "command_line.h"
#include "error_report.h"
#include "game_sound.h"
#include "language.h"
#include "shown_message.h"
#include "start_up.h"
#include "v4l2_backend.h"

int main(int argc, char* argv[]) {
    QCoreApplication::setApplicationName(QStringLiteral("awacam"));
    QCoreApplication::setApplicationVersion(QStringLiteral(AWACAM_VERSION));

    using TAction = awacam::TCommandLine::TAction;
    awacam::TArgumentSplit arguments(argc, argv);
    // Help and version are answered before any window system is touched, so that they
    // work in a terminal without a display.
    {
        QCommandLineParser parser;
        const awacam::TCommandLine first = awacam::ParseCommandLine(parser, arguments.All());
        if (first.Action == TAction::Help || first.Action == TAction::Version) {
            QCoreApplication core(argc, argv);
            // Parsed again for the description in the window's language.
            const auto translator = awacam::InstallLanguage(first.Language);
            QCommandLineParser translated;
            awacam::ParseCommandLine(translated, arguments.All());
            translated.process(core); // prints and exits
            return 0;
        }
    }

    // Everything else is parsed once Qt has taken its own options (-platform, -style...)
    // from what is not ours.
    QApplication app(arguments.QtArgc(), arguments.QtArgv());
    // Lets Wayland desktops match the window to its desktop entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.awacam.Awacam"));
    // X11 takes the icon from the window itself (_NET_WM_ICON), not from the desktop entry.
    QApplication::setWindowIcon(awacam::AppIcon());
    QCommandLineParser parser;
    const awacam::TCommandLine line = awacam::ParseCommandLine(parser, arguments.Remaining());
    switch (line.Action) {
    case TAction::Help:
    case TAction::Version:
        parser.process(app); // prints and exits
        return 0;
    case TAction::UsageError:
        std::fprintf(stderr, "awacam: %s\n", line.Text.toLocal8Bit().constData());
        return awacam::UsageExitCode;
    case TAction::Run:
        break;
    }
    const auto translator = awacam::InstallLanguage(line.Language);

    try {
        awacam::TCameras cameras =
            awacam::MakeCameras(std::make_unique<awacam::TV4l2Backend>(), line);
        awacam::TForm1 form(std::move(cameras.Backend));
        form.SetHealthLog(line.HealthFigures);
        form.Sound().SetMuted(line.Muted);
        form.show();
        awacam::CheckCameraFiles(
            &form, cameras.Clips, [&form](const std::vector<awacam::TMessage>& problems) {
                if (problems.empty())
                    return;
                const QString shown = awacam::ShownMessages(problems);
                // Also for whoever started the program from a terminal.
                std::fprintf(stderr, "awacam: %s\n", shown.toLocal8Bit().constData());
                awacam::ReportError(&form, shown);
            });
        return QApplication::exec();
    } catch (const std::exception& e) {
        // Only the window's construction can get here; handlers catch their own.
        std::fprintf(stderr, "awacam: %s\n", e.what());
        return 1;
    }
}
