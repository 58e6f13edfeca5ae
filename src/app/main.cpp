#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <exception>
#include <memory>

#include "U_main.h"
#include "capture_stack.h"
#include "v4l2_backend.h"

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
        auto cameras = std::make_unique<awacam::TCaptureStack>();
        cameras->Add(std::make_unique<awacam::TV4l2Backend>());
        awacam::TForm1 form(std::move(cameras));
        form.show();
        return QApplication::exec();
    } catch (const std::exception& e) {
        // Only the window's construction can get here; handlers catch their own.
        std::fprintf(stderr, "awacam: %s\n", e.what());
        return 1;
    }
}
