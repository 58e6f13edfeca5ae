// Camera files given on the command line that cannot be played: each is named in one
// report at start-up, is listed without a format, and the program stays usable.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <optional>

#include "U_SelectVideoDevice.h"
#include "awa.h"
#include "clip_cache.h"
#include "e2e_fixture.h"
#include "form_children.h"
#include "image_view.h"
#include "mjpeg_clip.h"
#include "replay_backend.h"
#include "start_up.h"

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
        {"missing.mjpeg", {}, false, "を開けません: No such file or directory"},
        {"empty.mjpeg", {}, true, "は空です。"},
        {"cut.mjpeg", Bytes(clip.begin(), clip.end() - 1000), true,
         "はフレーム 3 の途中で終わっています"},
        {"notes.txt", {'n', 'o', 't', 'e', 's', '\n'}, true, "に JPEG のフレームがありません"},
        {"small.mjpeg", testclip::MakeClip(2, 320, 240), true, "320 x 240 ピクセル"},
        {"cmyk.mjpeg", testclip::UndecodableFrame(testclip::TUndecodable::Cmyk), true,
         "をデコードできません"},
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
        // Arrow keys walk the list; each bad file lists no format and says why, and OK
        // then asks for a device and a format and keeps the dialog open.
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
        ASSERT_EQ(FReports.size(), 2 * static_cast<int>(std::size(bad)));
        for (std::size_t i = 0; i < std::size(bad); ++i) {
            const std::string why = FReports[static_cast<int>(2 * i)].toStdString();
            EXPECT_NE(why.find("\"" + Path(bad[i].name) + "\" "), std::string::npos) << why;
            EXPECT_NE(why.find(bad[i].says), std::string::npos) << why;
            EXPECT_EQ(FReports[static_cast<int>(2 * i + 1)], choose);
        }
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
    EXPECT_TRUE(Tick().Game<TAwa>());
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

// The bytes typed are the bytes opened, whatever the encoding; the list and the messages
// show such a name readably.
TEST_F(Files, ANameThatIsNotUtf8IsOpenedAndShownReadably) {
    const std::string good = Write("caf\xE9.mjpeg", testclip::MakeClip(3));
    const std::string bad = Write("b\xE9"
                                  "d.mjpeg",
                                  {});
    Start({"--camera-file", good, "--camera-file", bad});
    ASSERT_EQ(FReports.size(), 1);
    EXPECT_TRUE(FReports[0].contains(QStringLiteral("b\\xE9d.mjpeg\" は空です。")))
        << FReports[0].toStdString();
    FReports.clear();

    PressConnect([&](TF_SelectVideo& dialog) {
        EXPECT_EQ(Lines(dialog.LB_VideoDevice()),
                  (QStringList{"USB Camera", "caf\\xE9.mjpeg", "b\\xE9d.mjpeg"}));
        ClickRow(dialog.LB_VideoDevice(), 1);
        ClickRow(dialog.LB_VideoMediaType(), 0);
        ClickOk(dialog);
    });
    EXPECT_TRUE(FReports.isEmpty());
    Steps(3);
    EXPECT_EQ(Tick().FrameCount, 2);
}

// A clip that stops decoding while it plays is reported like a camera gone silent, and the
// camera is disconnected; the program goes on.
TEST_F(Files, AClipThatStopsDecodingWhilePlayingIsReported) {
    Bytes clip = testclip::MakeClip(1);
    for (int i = 0; i < 30; ++i) {
        const Bytes bad = testclip::UndecodableFrame(testclip::TUndecodable::DamagedScan);
        clip.insert(clip.end(), bad.begin(), bad.end());
    }
    const std::string path = Write("stops.mjpeg", clip);
    Start({"--camera-file", path, "--fps", "10"});
    EXPECT_TRUE(FReports.isEmpty());
    Connect(1);
    Steps(25); // two seconds at 10 fps, and more
    ASSERT_TRUE(QTest::qWaitFor([&] { return !FReports.isEmpty(); }, 5000));
    ASSERT_EQ(FReports.size(), 1);
    EXPECT_TRUE(FReports[0].contains(QString::fromStdString(path) +
                                     QStringLiteral("\" はフレーム 2 以降をデコードできません。")))
        << FReports[0].toStdString();
    EXPECT_TRUE(test::Child<TImageView>(Form(), "VideoWindow1")->Picture().Empty());
    const int frames = Tick().FrameCount;
    Steps(2);
    EXPECT_EQ(Tick().FrameCount, frames);
}

// The start-up check reads on its own thread while the event loop runs on, and what it read
// is what the dialog and the connection use: each file is read once.
TEST_F(Files, TheStartUpCheckLeavesTheEventLoopRunningAndReadsEachFileOnce) {
    using namespace std::chrono_literals;
    const std::string path = Write("big.mjpeg", testclip::MakeClip(2));
    std::promise<void> loopRan;
    std::shared_future<void> ran = loopRan.get_future().share();
    std::atomic<int> reads{0};
    std::atomic<bool> readWhileTheLoopRan{false};
    auto clips = std::make_shared<TClipCache>(std::vector{path}, [&](const std::string& p) {
        ++reads;
        // Stands for a big file: done only once the event loop has run meanwhile.
        readWhileTheLoopRan = ran.wait_for(5s) == std::future_status::ready;
        return TClipCache::ReadClip(p);
    });
    QTimer::singleShot(0, [&] { loopRan.set_value(); });
    QObject window;
    std::optional<std::vector<TMessage>> problems;
    CheckCameraFiles(&window, clips, [&](const std::vector<TMessage>& found) { problems = found; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return problems.has_value(); }, 10000));
    EXPECT_TRUE(readWhileTheLoopRan);
    EXPECT_EQ(*problems, std::vector<TMessage>());

    TReplayBackend backend(clips, 30, true);
    const TVideoDevice device = backend.ListDevices().at(0);
    EXPECT_EQ(backend.ListFormats(device).size(), 1u);
    EXPECT_NE(backend.Start(device, TReplayBackend::MjpegFormat()), nullptr);
    EXPECT_EQ(reads, 1);
}

} // namespace
} // namespace awacam::e2e
