// Camera files given on the command line that cannot be played: each is named in one
// report at start-up, is listed without a format, and the program stays usable.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "U_SelectVideoDevice.h"
#include "e2e_fixture.h"
#include "mjpeg_clip.h"

namespace awacam::e2e {
namespace {

using Files = Program;

TEST_F(Files, BadFilesAreReportedByNameAndTheGoodOnePlays) {
    const Bytes clip = testclip::MakeClip(3);
    const struct {
        std::string name;
        Bytes bytes;
        bool write;
        std::string says;
    } bad[] = {
        {"missing.mjpeg", {}, false, "cannot be opened: No such file or directory"},
        {"empty.mjpeg", {}, true, "is empty"},
        {"cut.mjpeg", Bytes(clip.begin(), clip.end() - 1000), true, "ends inside frame 3"},
        {"notes.txt", {'n', 'o', 't', 'e', 's', '\n'}, true, "holds no JPEG frame"},
        {"small.mjpeg", testclip::MakeClip(2, 320, 240), true, "320 x 240 pixels"},
    };
    std::vector<std::string> args{"--camera-file", Write("good.mjpeg", clip)};
    QStringList names{"USB Camera", "good.mjpeg"};
    for (const auto& b : bad) {
        args.push_back("--camera-file");
        args.push_back(b.write ? Write(b.name, b.bytes) : Path(b.name));
        names << QString::fromStdString(b.name);
    }
    Start(args);

    // One report once the window is up, the same text main puts on stderr.
    ASSERT_EQ(FReports.size(), 1);
    EXPECT_EQ(FReports[0], FStartUpProblems);
    const std::string report = FReports[0].toStdString();
    for (const auto& b : bad) {
        EXPECT_NE(report.find("\"" + Path(b.name) + "\" "), std::string::npos) << b.name;
        EXPECT_NE(report.find(b.says), std::string::npos) << b.says;
    }
    EXPECT_EQ(report.find("good.mjpeg"), std::string::npos);
    FReports.clear();

    PressConnect([&](TF_SelectVideo& dialog) {
        QListWidget& devices = dialog.LB_VideoDevice();
        EXPECT_EQ(Lines(devices), names);
        // Arrow keys walk the list; each bad file lists no format, and OK then asks for
        // a device and a format and keeps the dialog open.
        ClickRow(devices, 1);
        EXPECT_EQ(dialog.LB_VideoMediaType().count(), 1);
        for (int row = 2; row < devices.count(); ++row) {
            QTest::keyClick(&devices, Qt::Key_Down);
            EXPECT_EQ(devices.currentRow(), row);
            EXPECT_EQ(dialog.LB_VideoMediaType().count(), 0) << row;
            ClickOk(dialog);
            EXPECT_TRUE(dialog.isVisible());
        }
        const QString choose = QStringLiteral("デバイスと、メディアタイプを選択してください。");
        EXPECT_EQ(FReports, QStringList(static_cast<int>(std::size(bad)), choose));
        ClickRow(devices, 1);
        ClickRow(dialog.LB_VideoMediaType(), 0);
        // Alt+O presses Ok; shortcuts reach the active window only.
        QApplication::setActiveWindow(&dialog);
        ASSERT_EQ(QApplication::activeWindow(), &dialog);
        QTest::keyClick(&dialog, Qt::Key_O, Qt::AltModifier);
    });
    ASSERT_TRUE(TimerRuns());
    Steps(3);
    EXPECT_EQ(Tick().FrameCount, 2);
    Click("B_Go");
    EXPECT_TRUE(Tick().Awa);
}

// A file that goes bad after the program started says so when it is started.
TEST_F(Files, AFileCutShortAfterStartUpGivesItsMessageWhenStarted) {
    const Bytes clip = testclip::MakeClip(3);
    const std::string path = Write("clip.mjpeg", clip);
    Start({"--camera-file", path});
    EXPECT_TRUE(FReports.isEmpty());

    PressConnect([&](TF_SelectVideo& dialog) {
        ClickRow(dialog.LB_VideoDevice(), 1);
        ClickRow(dialog.LB_VideoMediaType(), 0);
        Write("clip.mjpeg", Bytes(clip.begin(), clip.begin() + 100));
        ClickOk(dialog);
    });
    EXPECT_FALSE(TimerRuns());
    ASSERT_EQ(FReports.size(), 1);
    EXPECT_NE(FReports[0].toStdString().find("\"" + path + "\""), std::string::npos);
    Step();
    EXPECT_EQ(Tick().FrameCount, 0);

    // Mended, it plays.
    Write("clip.mjpeg", clip);
    Connect(1);
    Step();
    EXPECT_EQ(Tick().FrameCount, 1);
}

} // namespace
} // namespace awacam::e2e
