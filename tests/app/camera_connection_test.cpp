// The connect button end to end: no camera, frames from the chosen format to the views,
// cancelling a reconnection, a camera that fails to start or is unplugged while streaming,
// an unplugged camera taken back when it returns, and the camera released when the window
// goes.
#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "awa.h"
#include "bitmaps.h"
#include "camera_fixture.h"
#include "frame_fixtures.h"
#include "image_view.h"

using namespace awacam;
using namespace awacam::test;

class TCameraConnectionTest : public TFakeCamerasWindowTest {
    Q_OBJECT

    const TBitmap& I_Me() { return Child<TImageView>(*FForm, "I_Me")->Picture(); }
    const TBitmap& Preview() { return Child<TImageView>(*FForm, "VideoWindow1")->Picture(); }
    bool Ticking() { return Child<QTimer>(*FForm, "Timer_muda")->isActive(); }

    // Connects the first camera in YUYV and lets the tick show one frame.
    void ConnectAndShow(const TBitmap& picture) {
        QVERIFY(Connect(*FForm, 0, 0));
        FCams->Kernel->PushFrame(TFakeCameras::Node0, EncodeFrame(V4L2_PIX_FMT_YUYV, picture));
        QTRY_VERIFY(FForm->Tick().FrameCount == 2 && I_Me().Height() == 480);
    }

private slots:
    void init() { Open(); }
    void cleanup() { Close(); }

    // No camera: the real V4L2 back end on a machine without one, and on the scripted
    // kernel with no node, and with the only camera unplugged.
    void noCameraSaysSoOnce_data() {
        QTest::addColumn<QString>("kernel");
        QTest::newRow("this machine") << "real";
        QTest::newRow("no node") << "empty";
        QTest::newRow("camera unplugged") << "unplugged";
    }
    void noCameraSaysSoOnce() {
        QFETCH(QString, kernel);
        auto cameras = std::make_unique<TCaptureStack>();
        std::shared_ptr<TFakeKernel> fake;
        if (kernel == "real") {
            const QDir dev(QStringLiteral("/dev"));
            if (!dev.entryList({QStringLiteral("video*")}, QDir::System).isEmpty())
                QSKIP("this machine has a /dev/video node");
            cameras->Add(std::make_unique<TV4l2Backend>());
        } else {
            fake = std::make_shared<TFakeKernel>();
            if (kernel == "unplugged") {
                fake->AddNodes(UvcCamera(0, "USB Camera", "usb-1",
                                         {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})}}));
                fake->Unplug(TFakeCameras::Node0, ENODEV);
            }
            cameras->Add(std::make_unique<TV4l2Backend>(fake));
        }
        TForm1 form(std::move(cameras));
        form.show();
        TReports reports;
        QVERIFY(!ConnectWith(form, [](TF_SelectVideo&) {}));
        QCOMPARE(reports.messages, QStringList{QStringLiteral("有効なカメラがありません")});
        QVERIFY(!Child<QTimer>(form, "Timer_muda")->isActive());
        QCOMPARE(Lines(form.F_SelectVideo().LB_VideoDevice()), QStringList());
        if (fake) {
            const TFakeCounts counts = fake->Counts();
            QCOMPARE(counts.Opens, counts.Closes);
        }
    }

    void chosenFormatStreamsToBothViews_data() {
        QTest::addColumn<int>("format");
        QTest::addColumn<std::uint32_t>("fourCC");
        QTest::newRow("first format, YUYV") << 0 << std::uint32_t{V4L2_PIX_FMT_YUYV};
        QTest::newRow("second format, MJPEG") << 1 << std::uint32_t{V4L2_PIX_FMT_MJPEG};
    }
    void chosenFormatStreamsToBothViews() {
        QFETCH(int, format);
        QFETCH(std::uint32_t, fourCC);
        TReports reports;
        QVERIFY(Preview().Empty());
        QVERIFY(Connect(*FForm, 0, format));
        QCOMPARE(reports.messages, QStringList());
        QCOMPARE(FCams->Kernel->Counts().SetFormats.back(), fourCC);
        QVERIFY(Ticking());

        const TBitmap picture = Quadrants(640, 480);
        FCams->Kernel->PushFrame(TFakeCameras::Node0, fourCC == V4L2_PIX_FMT_MJPEG
                                                          ? EncodeJpeg(picture)
                                                          : EncodeFrame(fourCC, picture));
        // The small picture as the camera sees it; the main view mirrored.
        QTRY_VERIFY(!Preview().Empty());
        QCOMPARE(Preview().Width(), 61);
        QCOMPARE(Preview().Height(), 44);
        QVERIFY(QuadrantError(Preview()) <= 12);
        QTRY_VERIFY(FForm->Tick().FrameCount == 2 && I_Me().Height() == 480);
        QVERIFY(QuadrantError(Mirrored(I_Me())) <= 8);
    }

    // Pressing the button while connected releases the camera before the dialog opens;
    // cancelling leaves it released, the picture and the tick's state as they were, and
    // the timer running.
    void cancelledReconnectionLeavesTheCameraOff_data() {
        QTest::addColumn<QString>("how");
        for (const char* how : {"Cancel button", "Escape", "close"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void cancelledReconnectionLeavesTheCameraOff() {
        QFETCH(QString, how);
        TReports reports;
        ConnectAndShow(Quadrants(640, 480));
        const TBitmap shown = I_Me();

        const bool dialogShown = ConnectWith(*FForm, [&](TF_SelectVideo& dialog) {
            QVERIFY(FCams->Released());
            QCOMPARE(Lines(dialog.LB_VideoDevice()).size(), 3);
            QCOMPARE(dialog.LB_VideoMediaType().count(), 0);
            ClickRow(dialog.LB_VideoDevice(), 0);
            ClickRow(dialog.LB_VideoMediaType(), 0);
            if (how == "Cancel button")
                QTest::mouseClick(Child<QPushButton>(dialog, "B_Cancel"), Qt::LeftButton);
            else if (how == "Escape")
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                dialog.close();
            QVERIFY(!dialog.isVisible());
        });
        QVERIFY(dialogShown);
        QVERIFY(FCams->Released());
        QCOMPARE(FCams->Kernel->Counts().StreamOns, 1);
        QVERIFY(Preview().Empty());
        QVERIFY(Ticking());
        QTest::qWait(350); // a few ticks, which find no frame
        QVERIFY(SameBytes(I_Me(), shown));
        QCOMPARE(FForm->Tick().FrameCount, 2);
        QCOMPARE(reports.messages, QStringList());
    }

    void startFailureLeavesTheCameraOff_data() {
        QTest::addColumn<int>("setFormatError");
        QTest::addColumn<int>("streamOnError");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("busy") << EBUSY << 0 << false << "他のプログラムが使用中";
        QTest::newRow("no USB bandwidth") << 0 << ENOSPC << false << "USB の帯域が足りません";
        QTest::newRow("format refused") << 0 << 0 << true << "受け付けませんでした";
    }
    void startFailureLeavesTheCameraOff() {
        QFETCH(int, setFormatError);
        QFETCH(int, streamOnError);
        QFETCH(bool, refuse);
        QFETCH(QString, sentence);
        Open([&](TFakeNode& node) {
            node.SetFormatError = setFormatError;
            node.StreamOnError = streamOnError;
            if (refuse)
                node.FormatAnswer = std::make_tuple(V4L2_PIX_FMT_YUYV, 320u, 240u);
        });
        TReports reports;
        QVERIFY(Connect(*FForm, 0, 0));
        QCOMPARE(reports.messages.size(), 1);
        QVERIFY2(reports.messages[0].contains(sentence), qPrintable(reports.messages[0]));
        QVERIFY(reports.messages[0].contains(QStringLiteral("/dev/video0")));
        QVERIFY(FCams->Released());
        QVERIFY(!Ticking());
        QVERIFY(Preview().Empty());
    }

    // An unplugged camera is reported once and released; the picture stays, the program
    // goes on, another camera of the same model is not taken in its place, and the button
    // connects that one.
    void unplugIsReportedOnceAndTheButtonReconnects() {
        TReports reports;
        ConnectAndShow(Quadrants(640, 480));
        const TBitmap shown = I_Me();

        FCams->Kernel->Unplug(TFakeCameras::Node0, ENODEV);
        QTRY_COMPARE(reports.messages.size(), 1);
        QVERIFY(reports.messages[0].contains(QStringLiteral("取り外されました")));
        QVERIFY(FCams->Released());
        QVERIFY(Preview().Empty());
        QTest::qWait(350);
        QCOMPARE(reports.messages.size(), 1);
        QVERIFY(SameBytes(I_Me(), shown));
        QVERIFY(Ticking());

        FCams->Kernel->AddNodes(
            UvcCamera(6, "USB Camera", "usb-9", {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})}}));
        QTest::qWait(3 * ComebackLookMs);
        QVERIFY(Preview().Empty());
        QVERIFY(FCams->Released());
        QVERIFY(ConnectWith(*FForm, [&](TF_SelectVideo& dialog) {
            QCOMPARE(Lines(dialog.LB_VideoDevice()),
                     (QStringList{"HD Webcam", "Wide Cam", "USB Camera"}));
            ClickRow(dialog.LB_VideoDevice(), 2);
            ClickRow(dialog.LB_VideoMediaType(), 0);
            QTest::mouseClick(Child<QPushButton>(dialog, "B_Ok"), Qt::LeftButton);
        }));
        const TBitmap next = Mirrored(Quadrants(640, 480));
        FCams->Kernel->PushFrame("/dev/video6", EncodeFrame(V4L2_PIX_FMT_YUYV, next));
        QTRY_VERIFY(QuadrantError(I_Me()) <= 8);
        QTRY_VERIFY(!Preview().Empty());
        QCOMPARE(reports.messages.size(), 1);
    }

    // The same camera plugged in again on a new node, while the message about it is on
    // show, is taken back in the format it had; the message goes and the game plays on.
    void theSameCameraComingBackIsTakenBack() {
        QVERIFY(Connect(*FForm, 0, 1)); // MJPEG, the second format
        FCams->Kernel->PushFrame(TFakeCameras::Node0, EncodeJpeg(Quadrants(640, 480)));
        QTRY_VERIFY(FForm->Tick().FrameCount == 2 && I_Me().Height() == 480);

        // Both run inside the message box's own loop: one plugs the camera in once the
        // box shows, one closes a box left open so that a failure cannot hang the test.
        QString shown;
        bool leftOpen = false;
        QTimer plugIn;
        connect(&plugIn, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !shown.isEmpty())
                return;
            shown = box->text();
            FCams->Kernel->AddNodes(UvcCamera(6, "USB Camera", "usb-1",
                                              {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})},
                                               {V4L2_PIX_FMT_MJPEG, Discrete({{640, 480}})}}));
        });
        plugIn.start(20);
        QTimer guard; // goes with the test, so it cannot fire into a later one
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                leftOpen = true;
                box->reject();
            }
        });
        guard.start(10000);
        FCams->Kernel->Unplug(TFakeCameras::Node0, ENODEV);
        QTRY_VERIFY(!shown.isEmpty());
        QVERIFY2(shown.contains(QStringLiteral("取り外されました")), qPrintable(shown));
        QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY(!leftOpen);
        QCOMPARE(FCams->Kernel->Counts().SetFormats.back(), V4L2_PIX_FMT_MJPEG);

        FCams->Kernel->PushFrame("/dev/video6", EncodeJpeg(Mirrored(Quadrants(640, 480))));
        QTRY_VERIFY(QuadrantError(I_Me()) <= 8);
        QTRY_VERIFY(!Preview().Empty());
        QTest::mouseClick(Child<QPushButton>(*FForm, "B_Go"), Qt::LeftButton);
        QVERIFY(FForm->Tick().Game<TAwa>() != nullptr);
    }

    void closingTheWindowReleasesTheCamera() {
        ConnectAndShow(Quadrants(640, 480));
        FForm->close();
        FForm.reset();
        QVERIFY(FCams->Released());
        const TFakeCounts counts = FCams->Kernel->Counts();
        QCOMPARE(counts.StreamOffs, counts.StreamOns);
    }
};

QTEST_MAIN(TCameraConnectionTest)
#include "camera_connection_test.moc"
