#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <exception>
#include <memory>

#include "U_main.h"
#include "command_line.h"
#include "start_up.h"
#include "v4l2_backend.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("awacam"));
    QApplication::setApplicationVersion(QStringLiteral(AWACAM_VERSION));

    using TAction = awacam::TCommandLine::TAction;
    QCommandLineParser parser;
    const awacam::TCommandLine line =
        awacam::ParseCommandLine(parser, QApplication::arguments());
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

    try {
        const QString problems = awacam::CameraFileProblems(line.CameraFiles);
        if (!problems.isEmpty())
            std::fprintf(stderr, "awacam: %s\n", problems.toLocal8Bit().constData());
        awacam::TForm1 form(
            awacam::MakeCameras(std::make_unique<awacam::TV4l2Backend>(), line));
        form.show();
        awacam::ReportAfterStart(&form, problems);
        return QApplication::exec();
    } catch (const std::exception& e) {
        // Only the window's construction can get here; handlers catch their own.
        std::fprintf(stderr, "awacam: %s\n", e.what());
        return 1;
    }
}
