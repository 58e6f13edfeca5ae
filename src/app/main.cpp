#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <exception>

#include "U_main.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("awacam"));
    QApplication::setApplicationVersion(QStringLiteral(AWACAM_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Webカメラを使った体感ゲーム"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);

    try {
        awacam::TForm1 form;
        form.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        // Only the window's construction can get here; handlers catch their own.
        std::fprintf(stderr, "awacam: %s\n", e.what());
        return 1;
    }
}
