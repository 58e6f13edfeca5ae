// The real window on the vivid camera: connect through the dialog, the mirrored bars in
// the main view, a game, then the camera unplugged while it plays.
#include "awa.h"
#include "camera_fixture.h"
#include "image_view.h"
#include "vivid_driver.h"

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
};

QTEST_MAIN(TVividWindowTest)
#include "vivid_window_test.moc"
