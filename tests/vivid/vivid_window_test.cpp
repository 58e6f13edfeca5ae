// The real window on the vivid camera: connect through the dialog, the mirrored bars in
// the main view, a game, then the camera unplugged while it plays; and the camera taken
// back each time it returns, after an unplug and after its driver is reloaded.
#include <chrono>
#include <cstdio>
#include <string>

#include "awa.h"
#include "bitmaps.h"
#include "camera_fixture.h"
#include "image_view.h"
#include "vivid_driver.h"
#include "watched_io.h"

using namespace awacam;
using namespace awacam::test;

class TVividWindowTest : public QObject {
    Q_OBJECT

private slots:
    void connectPlayAndUnplug() {
        const int openBefore = NodeDescriptors();
        auto cameras = std::make_unique<TCaptureStack>();
        cameras->Add(std::make_unique<TV4l2Backend>());
        TForm1 form(std::move(cameras));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TReports reports;
        const int slow = 30000; // an emulated processor

        QVERIFY(ConnectWith(form, [&](TF_SelectVideo& dialog) {
            QCOMPARE(Lines(dialog.LB_VideoDevice()), QStringList{QStringLiteral("vivid")});
            ClickRow(dialog.LB_VideoDevice(), 0);
            QCOMPARE(dialog.LB_VideoMediaType().count(), 7);
            ClickRow(dialog.LB_VideoMediaType(), 0);
            QTest::mouseClick(Child<QPushButton>(dialog, "B_Ok"), Qt::LeftButton);
        }));
        QCOMPARE(reports.messages, QStringList());
        const TBitmap& shown = Child<TImageView>(form, "I_Me")->Picture();
        QTRY_VERIFY_WITH_TIMEOUT(form.Tick().FrameCount == 2 && shown.Height() == 480, slow);
        const std::string bars = BarsMismatch(shown, true);
        QVERIFY2(bars.empty(), bars.c_str());

        QTest::mouseClick(Child<QPushButton>(form, "B_Go"), Qt::LeftButton);
        QVERIFY(form.Tick().Game<TAwa>() != nullptr);

        SetVividControl("disconnect");
        QTRY_COMPARE_WITH_TIMEOUT(reports.messages.size(), 1, slow);
        QVERIFY2(reports.messages[0].contains(QStringLiteral("取り外されました")),
                 qPrintable(reports.messages[0]));
        QCOMPARE(NodeDescriptors(), openBefore);
        // Still running: the tick goes on, finding no frame, and nothing more is said.
        QTest::qWait(500);
        QVERIFY(form.isVisible());
        QVERIFY(Child<QTimer>(form, "Timer_muda")->isActive());
        QCOMPARE(reports.messages.size(), 1);
    }

    // Round after round, the camera goes away while a game runs, by the driver's own
    // unplug (vivid plugs itself back in once let go) and by unplugging it and reloading
    // the driver (a new device, perhaps on a new node): each time the unplug is told, and
    // the window takes the camera back by itself and plays on its picture, with nothing
    // of the old device left open.
    void cameraComesBackRoundAfterRound() {
        const int openBefore = NodeDescriptors();
        auto io = std::make_shared<TWatchedIo>();
        auto cameras = std::make_unique<TCaptureStack>();
        cameras->Add(std::make_unique<TV4l2Backend>(io));
        TForm1 form(std::move(cameras));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        TReports reports;
        const int slow = 30000;
        QVERIFY(Connect(form, 0, 0));
        const TBitmap& shown = Child<TImageView>(form, "I_Me")->Picture();
        QTRY_VERIFY_WITH_TIMEOUT(form.Tick().FrameCount == 2 && shown.Height() == 480, slow);
        QTest::mouseClick(Child<QPushButton>(form, "B_Go"), Qt::LeftButton);

        // Frames arrive again, the view shows a picture it did not show before (vivid's
        // overlay changes with every frame), the frame behind it is the mirrored bars and
        // the game goes on; what is wrong otherwise.
        const auto playsAgain = [&]() -> std::string {
            const TBitmap before = shown;
            const int frames = io->Frames;
            if (!QTest::qWaitFor(
                    [&] { return io->Frames >= frames + 3 && !SameBytes(shown, before); }, slow))
                return "no new picture";
            if (form.Tick().Game<TAwa>() == nullptr)
                return "the game ended";
            return BarsMismatch(form.Tick().PrevBmp1, true);
        };
        const auto unplugged = [&](qsizetype told) -> std::string {
            if (!QTest::qWaitFor([&] { return reports.messages.size() == told; }, slow))
                return "told " + std::to_string(reports.messages.size()) + " times";
            return reports.messages.back().contains(QStringLiteral("取り外されました"))
                       ? std::string()
                       : reports.messages.back().toStdString();
        };
        const auto start = std::chrono::steady_clock::now();
        constexpr int Rounds = 20;
        for (int round = 0; round < Rounds; ++round) {
            const QByteArray at = "round " + QByteArray::number(round) + ": ";
            std::string wrong = playsAgain();
            QVERIFY2(wrong.empty(), at + wrong.c_str());
            SetVividControl("disconnect");
            wrong = unplugged(2 * round + 1);
            QVERIFY2(wrong.empty(), at + wrong.c_str());
            wrong = playsAgain();
            QVERIFY2(wrong.empty(), at + "after the unplug: " + wrong.c_str());
            QCOMPARE(NodeDescriptors(), openBefore + 1);

            UnbindVivid();
            wrong = unplugged(2 * round + 2);
            QVERIFY2(wrong.empty(), at + wrong.c_str());
            QCOMPARE(NodeDescriptors(), openBefore);
            QVERIFY2(ReloadVivid(), at + "vivid would not reload");
            wrong = playsAgain();
            QVERIFY2(wrong.empty(), at + "after the reload: " + wrong.c_str());
            QCOMPARE(NodeDescriptors(), openBefore + 1);
        }
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count();
        std::printf("vivid: %d rounds of unplug and reload, each taken back, in %lld s\n", Rounds,
                    static_cast<long long>(seconds));
    }
};

QTEST_MAIN(TVividWindowTest)
#include "vivid_window_test.moc"
