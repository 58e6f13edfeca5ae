// The main window end to end: its layout, the start-up picture, frames through the tick,
// the game buttons, the error report and shutting down.
#include <QApplication>
#include <QBackingStore>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>
#include <stdexcept>

#include "U_main.h"
#include "awa.h"
#include "bitmaps.h"
#include "error_report.h"
#include "flow.h"
#include "form_children.h"
#include "image_view.h"
#include "message_reports.h"
#include "scripted_window.h"
#include "threshold_scroll_bar.h"

using namespace awacam;
using namespace awacam::test;

namespace {

constexpr TRGB Grey{100, 100, 100};

TBitmap Halves(TRGB left, TRGB right) {
    TBitmap bmp = Filled(640, 480, left);
    for (int y = 0; y < 480; ++y)
        for (int x = 320; x < 640; ++x)
            SetPixel(bmp, x, y, right);
    return bmp;
}

bool AllOf(const TBitmap& bmp, TRGB colour) {
    return !bmp.Empty() && SameBytes(bmp, Filled(bmp.Width(), bmp.Height(), colour));
}

// Fails the fetch it is asked for first, then hands out frames like a scripted source.
class TFailingOnceSource : public TScriptedSource {
public:
    void GetBitmap(TBitmap& bmp) override {
        if (!FFailed) {
            FFailed = true;
            throw std::runtime_error("VIDIOC_DQBUF /dev/video0: デバイスが外れました");
        }
        TScriptedSource::GetBitmap(bmp);
    }

private:
    bool FFailed = false;
};

} // namespace

class TMainWindowTest : public TScriptedWindowTest {
    Q_OBJECT

    TImageView* I_Me() { return Child<TImageView>(*FForm, "I_Me"); }
    TImageView* Image2() { return Child<TImageView>(*FForm, "Image2"); }
    void Click(const char* button) {
        QTest::mouseClick(Child<QPushButton>(*FForm, button), Qt::LeftButton);
    }

private slots:
    void init() { OpenWindow(); }
    void cleanup() { FForm.reset(); }

    void window() {
        QCOMPARE(FForm->size(), QSize(756, 605));
        QCOMPARE(FForm->windowTitle(), QStringLiteral("Webカメラを使った体感ゲーム"));
        QCOMPARE(FForm->font().pixelSize(), 13);
        QCOMPARE(FForm->font().families().mid(0, 3),
                 (QStringList{"ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic"}));
        QCOMPARE(FForm->palette().color(QPalette::Window),
                 FForm->palette().color(QPalette::Button));
    }

    void components_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place"); // an empty size: the label sizes itself
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("tooltip");
        auto row = [](const char* name, QRect place, bool visible, const char* caption = "",
                      const char* tooltip = "") {
            QTest::newRow(name) << QString::fromLatin1(name) << place << visible
                                << QString::fromUtf8(caption) << QString::fromUtf8(tooltip);
        };
        row("B_VFW_Connect", {8, 7, 97, 56}, true, "カメラに接続", "カメラに接続して表示します");
        row("Label1", {126, 8, 0, 0}, true, "閾値調整");
        row("SB_kando", {126, 27, 193, 25}, true);
        row("L_kando", {325, 27, 0, 0}, true, "40");
        row("B_Go", {361, 8, 144, 56}, true, "泡を割ろう", "泡に手などを当てて全て割ろう");
        row("B_Go2", {511, 8, 149, 56}, true, "泡を風で浮かせる",
            "泡をゆっくり手で扇いで、泡を浮かせよう");
        row("I_Me", {8, 69, 640, 480}, true);
        row("I_Awa", {628, 39, 32, 32}, false);
        row("Image2", {120, 563, 129, 24}, false);
        row("Memo1", {255, 555, 220, 24}, false, "Memo1");
        row("VideoWindow1", {666, 69, 61, 44}, true);
    }
    void components() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        QFETCH(bool, visible);
        QFETCH(QString, caption);
        QFETCH(QString, tooltip);
        auto* widget = FForm->findChild<QWidget*>(name);
        QVERIFY(widget);
        auto placed = [&] {
            return place.size().isEmpty() ? widget->pos() == place.topLeft()
                                          : widget->geometry() == place;
        };
        QVERIFY(placed());
        QCOMPARE(widget->isVisible(), visible);
        QCOMPARE(widget->toolTip(), tooltip);
        QCOMPARE(Caption(widget), caption);

        // Resizing the window moves and scales nothing.
        FForm->resize(1000, 800);
        QCoreApplication::processEvents();
        QVERIFY(placed());
        FForm->resize(300, 200);
        QCoreApplication::processEvents();
        QVERIFY(placed());
    }

    void tabOrder() {
        QApplication::setActiveWindow(FForm.get());
        QVERIFY(QTest::qWaitForWindowActive(FForm.get()));
        Child<QWidget>(*FForm, "B_VFW_Connect")->setFocus();
        QStringList order;
        for (int i = 0; i < 6; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"B_VFW_Connect", "SB_kando", "B_Go", "B_Go2", "B_Sound",
                                     "B_VFW_Connect"}));
    }

    void startUpPictureIsWhite640By400OverTheBackground() {
        QVERIFY(AllOf(I_Me()->Picture(), White));
        QCOMPARE(I_Me()->Picture().Width(), 640);
        QCOMPARE(I_Me()->Picture().Height(), 400);
        const QImage shown = I_Me()->grab().toImage();
        const QColor background = FForm->palette().color(QPalette::Window);
        QCOMPARE(shown.pixelColor(0, 0), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(639, 399), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(0, 400), background);
        QCOMPARE(shown.pixelColor(639, 479), background);
    }

    void threeIdenticalFramesShowTheMirrorOnTheThird() {
        const TRGB left{200, 30, 60}, right{20, 150, 230};
        const TBitmap frame = Halves(left, right);
        Tick(frame);
        Tick(frame);
        QCOMPARE(FForm->Tick().FrameCount, 2);
        QVERIFY(AllOf(I_Me()->Picture(), White));
        QCOMPARE(I_Me()->Picture().Height(), 400);
        QVERIFY(Image2()->Picture().Empty());

        Tick(frame);
        QVERIFY(SameBytes(I_Me()->Picture(), Halves(right, left)));
        QCOMPARE(Image2()->Picture().Width(), 640);
        QCOMPARE(Image2()->Picture().Height(), 480);
        QVERIFY(AllOf(Image2()->Picture(), Black));
        // What is painted is the frame in its own colours.
        const QImage shown = I_Me()->grab().toImage();
        QCOMPARE(shown.pixelColor(10, 10), QColor(right[0], right[1], right[2]));
        QCOMPARE(shown.pixelColor(630, 470), QColor(left[0], left[1], left[2]));
    }

    // Every pixel painted as the tick left it, each tick's picture in turn.
    void paintsEachTicksPictureExactly() {
        for (const std::uint32_t seed : {1u, 2u}) {
            const TBitmap frame = Noise(640, 480, seed);
            for (int i = 0; i < 3; ++i)
                Tick(frame);
            const TBitmap expected = Mirrored(frame);
            const QImage shown = I_Me()->grab().toImage().convertToFormat(QImage::Format_RGB888);
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) {
                    const TRGB want = Pixel(expected, x, y);
                    const uchar* got = shown.constScanLine(y) + 3 * x;
                    if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2])
                        QFAIL(qPrintable(
                            QStringLiteral("seed %1: pixel %2,%3").arg(seed).arg(x).arg(y)));
                }
        }
    }

    // Painted straight into a 32-bit target or through an image of its own (an RGB888
    // target), the views show the same pixels, and a partial paint writes only its part;
    // the mask view's picture is larger than the view.
    void everyTargetShowsTheSamePicture() {
        for (int i = 0; i < 3; ++i)
            Tick(Noise(640, 480, static_cast<std::uint32_t>(i)));
        for (TImageView* view : {I_Me(), Image2()}) {
            QImage drawn(view->size(), QImage::Format_RGB888);
            view->render(&drawn);
            const QImage expected = drawn.convertToFormat(QImage::Format_RGB32);
            const QRgb untouched = 0xFFFF00FFu;
            const QPoint offset(13, 7);
            const QRegion part = QRegion(2, 3, 40, 10) + QRegion(50, 12, 30, 9);
            for (const QImage::Format format :
                 {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                QImage whole(view->size() + QSize(30, 20), format);
                whole.fill(untouched);
                view->render(&whole, offset);
                QCOMPARE(
                    whole.copy(QRect(offset, view->size())).convertToFormat(QImage::Format_RGB32),
                    expected);
                QImage some(view->size(), format);
                some.fill(untouched);
                // The part's corner is placed at the offset given.
                view->render(&some, part.boundingRect().topLeft(), part);
                some = some.convertToFormat(QImage::Format_RGB32);
                for (int y = 0; y < some.height(); ++y)
                    for (int x = 0; x < some.width(); ++x)
                        QCOMPARE(some.pixel(x, y), part.contains(QPoint(x, y))
                                                       ? expected.pixel(x, y)
                                                       : untouched | 0xFF000000u);
            }
        }
    }

    // A live picture that covers its view is in the window's image at once, before any
    // paint, with the view's own widgets (a sign) over it; one that does not waits for the
    // paint that draws the rest around it, as one under another widget waits for the paint
    // that draws that widget over it.
    void aLivePictureIsWrittenIntoTheWindowAtOnce() {
        auto* view = Child<TImageView>(*FForm, "VideoWindow1");
        QCoreApplication::processEvents();
        const QImage& window = *static_cast<QImage*>(view->backingStore()->paintDevice());
        const QRect place(view->mapTo(FForm.get(), QPoint()), view->size());
        const auto shown = [&] { return window.copy(place).convertToFormat(QImage::Format_RGB32); };

        view->Picture() = Noise(61, 44, 3);
        view->PictureChangedLive();
        QCOMPARE(shown(), view->Shown());

        const QImage before = shown();
        view->Picture() = Filled(30, 20, Red);
        view->PictureChangedLive();
        QCOMPARE(shown(), before);
        QTRY_COMPARE(shown().pixel(29, 19), qRgb(255, 0, 0));
        QCOMPARE(shown().pixel(30, 20), qRgb(0, 0, 0)); // the view's own black

        QWidget sign(view);
        sign.setGeometry(10, 10, 20, 20);
        sign.setAutoFillBackground(true);
        sign.setPalette(QPalette(Qt::red));
        sign.show();
        QCoreApplication::processEvents();
        view->Picture() = Noise(61, 44, 4);
        view->PictureChangedLive();
        QImage expected = view->Shown();
        expected.fill(qRgb(255, 0, 0));
        {
            QPainter over(&expected);
            over.setClipRegion(QRegion(expected.rect()) - QRegion(10, 10, 20, 20));
            over.drawImage(0, 0, view->Shown());
        }
        QCOMPARE(shown(), expected);

        QWidget above(FForm.get());
        above.setGeometry(place.adjusted(5, 5, -5, -5));
        above.show();
        QCoreApplication::processEvents();
        const QImage under = shown();
        view->Picture() = Noise(61, 44, 5);
        view->PictureChangedLive();
        QCOMPARE(shown(), under);
    }

    // Each tick brings the small live picture up to date itself, so that both are shown
    // together; without a camera there is none to ask.
    void theTickShowsTheSmallPictureToo() {
        FPreviews = 0;
        Tick(Noise(640, 480, 1));
        QCOMPARE(FPreviews, 1);
        OpenWindow(/*connected=*/false);
        FPreviews = 0;
        FForm->Timer_mudaTimer();
        QCOMPARE(FPreviews, 0);
    }

    void noSourceOrNoFrameChangesNothing() {
        OpenWindow(/*connected=*/false);
        FForm->Timer_mudaTimer();
        QVERIFY(Connect(*FForm, 0, 0));
        FSource.PushNothing();
        FForm->Timer_mudaTimer();
        QCOMPARE(FForm->Tick().FrameCount, 0);
        QVERIFY(AllOf(I_Me()->Picture(), White));
    }

    // Three frames with the middle one off by diff: motion exactly when diff > threshold.
    void tickUsesTheThreshold_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("diff");
        QTest::addColumn<bool>("motion");
        const QList<int> to27{Qt::Key_Home,  Qt::Key_Right, Qt::Key_Right, Qt::Key_Right,
                              Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};
        QTest::newRow("start-up 40, diff 40") << QList<int>{} << "40" << 40 << false;
        QTest::newRow("start-up 40, diff 41") << QList<int>{} << "40" << 41 << true;
        QTest::newRow("27, diff 28") << to27 << "27" << 28 << true;
        QTest::newRow("27, diff 27") << to27 << "27" << 27 << false;
    }
    void tickUsesTheThreshold() {
        QFETCH(QList<int>, keys);
        QFETCH(QString, label);
        QFETCH(int, diff);
        QFETCH(bool, motion);
        auto* bar = Child<TThresholdScrollBar>(*FForm, "SB_kando");
        for (int key : keys)
            QTest::keyClick(bar, static_cast<Qt::Key>(key));
        QCOMPARE(Child<QLabel>(*FForm, "L_kando")->text(), label);

        const auto lighter = static_cast<std::uint8_t>(Grey[0] + diff);
        Tick(Filled(640, 480, Grey));
        Tick(Filled(640, 480, {lighter, lighter, lighter}));
        Tick(Filled(640, 480, Grey));
        QVERIFY(AllOf(Image2()->Picture(), motion ? Red : Black));
    }

    void buttonsStartGamesOnlyOnceAFrameIsStored() {
        Click("B_Go");
        Click("B_Go2");
        FSource.PushNothing();
        FForm->Timer_mudaTimer();
        Click("B_Go");
        Click("B_Go2");
        QVERIFY(!FForm->Tick().Game<TAwa>());
        QVERIFY(!FForm->Tick().Game<TFlow>());

        Tick(Filled(640, 480, Grey));
        Click("B_Go");
        QVERIFY(FForm->Tick().Game<TAwa>());
        QVERIFY(FForm->Tick().Game<TAwa>()->ALen() >= 10 &&
                FForm->Tick().Game<TAwa>()->ALen() <= 29);
        Click("B_Go2");
        QVERIFY(FForm->Tick().Game<TFlow>());
        QCOMPARE(FForm->Tick().Game<TFlow>()->ALen(), 3);

        // A second press while the game runs does nothing.
        const TAwa* awa = FForm->Tick().Game<TAwa>();
        const TFlow* flow = FForm->Tick().Game<TFlow>();
        const int x0 = awa->AAwa()[0].x, y0 = awa->AAwa()[0].y;
        Click("B_Go");
        Click("B_Go2");
        QCOMPARE(FForm->Tick().Game<TAwa>(), awa);
        QCOMPARE(FForm->Tick().Game<TFlow>(), flow);
        QCOMPARE(awa->AAwa()[0].x, x0);
        QCOMPARE(awa->AAwa()[0].y, y0);

        // Both run together: the next ticks judge and keep both.
        Tick(Filled(640, 480, Grey));
        Tick(Filled(640, 480, Grey));
        QCOMPARE(FForm->Tick().Game<TAwa>(), awa);
        QCOMPARE(FForm->Tick().Game<TFlow>(), flow);
    }

    // Full motion pops a bubble a tick; no motion lets the float bubbles sink and be lost.
    void finishedGameLetsItsButtonStartAnother_data() {
        QTest::addColumn<bool>("pop");
        QTest::newRow("pop game") << true;
        QTest::newRow("float game") << false;
    }
    void finishedGameLetsItsButtonStartAnother() {
        QFETCH(bool, pop);
        auto running = [&] {
            return pop ? static_cast<bool>(FForm->Tick().Game<TAwa>())
                       : static_cast<bool>(FForm->Tick().Game<TFlow>());
        };
        const TBitmap dark = Filled(640, 480, Black), light = Filled(640, 480, White);
        Tick(dark);
        Click(pop ? "B_Go" : "B_Go2");
        QVERIFY(running());
        for (int tick = 0; running() && tick < 200; ++tick)
            Tick(pop && tick % 2 ? light : dark);
        QVERIFY(!running());
        Click(pop ? "B_Go" : "B_Go2");
        QVERIFY(running());

        if (!pop) {
            // The float game's wind sums reached the diagnostic list, none lost.
            const QStringList lines =
                Child<QPlainTextEdit>(*FForm, "Memo1")->toPlainText().split('\n');
            QCOMPARE(lines.first(), QStringLiteral("Memo1"));
            QCOMPARE(static_cast<std::uint64_t>(lines.size() - 1), FForm->Tick().Memo1.Added());
            QCOMPARE(lines.last(), QStringLiteral("0:0"));
        }
    }

    void failingHandlerIsReportedAndTheWindowGoesOn() {
        TFailingOnceSource failing;
        FFeed = &failing;
        TReports reports;
        failing.Push(Filled(640, 480, Grey));
        FForm->Timer_mudaTimer();
        QCOMPARE(reports.messages,
                 QStringList{QStringLiteral("VIDIOC_DQBUF /dev/video0: デバイスが外れました")});
        QCOMPARE(FForm->Tick().FrameCount, 0);

        FForm->Timer_mudaTimer();
        QCOMPARE(FForm->Tick().FrameCount, 1);
        Click("B_Go");
        QVERIFY(FForm->Tick().Game<TAwa>());
        QCOMPARE(reports.messages.size(), 1);
        FFeed = &FSource;
    }

    // The timer keeps ticking inside a message box's own event loop; a failure on every
    // tick must not stack a box per tick.
    void repeatedFailureWhileReportingShowsOneReport() {
        TFailingOnceSource first, second;
        FFeed = &first;
        QStringList messages;
        const TErrorReporter previous =
            SetErrorReporter([&](QWidget*, const QString& message, QMessageBox::Icon) {
                messages << message;
                FFeed = &second;
                FForm->Timer_mudaTimer(); // a tick while the report is open
            });
        FForm->Timer_mudaTimer();
        SetErrorReporter(previous);
        QCOMPARE(messages.size(), 1);
        FFeed = &FSource;
    }

    void defaultReportIsAMessageBoxWithTheMessage() {
        TFailingOnceSource failing;
        FFeed = &failing;
        QString shown;
        QTimer closer;
        connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->accept();
            }
        });
        closer.start(10);
        FForm->Timer_mudaTimer(); // returns once the box is closed
        QCOMPARE(shown, QStringLiteral("VIDIOC_DQBUF /dev/video0: デバイスが外れました"));
        FFeed = &FSource;
    }

    // The period is read from the timer itself: counting ticks against the clock would
    // fail on a loaded machine. That the running timer drives the tick is shown by frames.
    void frameTimerTicksEvery100ms() {
        OpenWindow(/*connected=*/false);
        auto* timer = Child<QTimer>(*FForm, "Timer_muda");
        QVERIFY(!timer->isActive());
        for (int i = 0; i < 3; ++i)
            FSource.Push(Filled(640, 480, Grey));
        QVERIFY(Connect(*FForm, 0, 0));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), 100);
        QVERIFY(!timer->isSingleShot());
        QTRY_VERIFY_WITH_TIMEOUT(AllOf(I_Me()->Picture(), Grey), 2000);
    }

    void closingWhileGamesRunEndsCleanly() {
        for (int i = 0; i < 50; ++i)
            FSource.Push(Filled(640, 480, i % 2 ? Grey : Black));
        QTRY_VERIFY(FForm->Tick().FrameCount >= 1);
        Click("B_Go");
        Click("B_Go2");
        QTRY_VERIFY(FForm->Tick().Game<TAwa>() && FForm->Tick().Game<TFlow>());
        FForm->close();
        FForm.reset();
        QTest::qWait(300); // a tick after the window has gone would crash here
    }
};

QTEST_MAIN(TMainWindowTest)
#include "main_window_test.moc"
