// The game picture full screen: entering and leaving by real keys and a double-click, the
// keys that play, the scaled picture, and messages taking the player back to the window.
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <memory>
#include <random>
#include <stdexcept>

#include "U_main.h"
#include "awa.h"
#include "bitmaps.h"
#include "flow.h"
#include "form_children.h"
#include "full_screen_view.h"
#include "image_view.h"
#include "language.h"
#include "message_reports.h"
#include "scripted_window.h"
#include "threshold_scroll_bar.h"

using namespace awacam;
using namespace awacam::test;

namespace {

// A camera-like picture: smooth gradients under sharp-edged blocks of random colours.
TBitmap Scene(std::uint32_t seed) {
    TBitmap bmp;
    bmp.SetSize(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            SetPixel(bmp, x, y,
                     {static_cast<std::uint8_t>(x * 255 / 639),
                      static_cast<std::uint8_t>(y * 255 / 479),
                      static_cast<std::uint8_t>((x + y) * 255 / 1118)});
    std::mt19937 gen(seed);
    for (int i = 0; i < 40; ++i) {
        const int left = static_cast<int>(gen() % 600), top = static_cast<int>(gen() % 440);
        const int w = 4 + static_cast<int>(gen() % 80), h = 4 + static_cast<int>(gen() % 80);
        const TRGB c{static_cast<std::uint8_t>(gen()), static_cast<std::uint8_t>(gen()),
                     static_cast<std::uint8_t>(gen())};
        for (int y = top; y < std::min(480, top + h); ++y)
            for (int x = left; x < std::min(640, left + w); ++x)
                SetPixel(bmp, x, y, c);
    }
    return bmp;
}

// Mean and largest difference per channel between a and b over rect.
std::pair<double, int> Difference(const QImage& a, const QImage& b, const QRect& rect) {
    double sum = 0;
    int largest = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (const int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                sum += std::abs(d);
                largest = std::max(largest, std::abs(d));
            }
        }
    return {sum / (3.0 * rect.width() * rect.height()), largest};
}

// Fails every fetch, as an unplugged camera does.
class TUnpluggedSource : public TFrameSource {
public:
    void GetBitmap(TBitmap&) override {
        throw std::runtime_error("VIDIOC_DQBUF /dev/video0: No such device");
    }
};

// Where every control of the window is and whether it shows, and the window itself.
QStringList Layout(const QWidget& form) {
    QStringList out{QStringLiteral("window %1 %2")
                        .arg(form.isVisible())
                        .arg(QVariant(form.geometry()).toString())};
    for (const QWidget* w : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (w->isWindow())
            continue;
        const QRect g = w->geometry();
        out << QStringLiteral("%1 %2,%3 %4x%5 %6 %7")
                   .arg(w->objectName())
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height())
                   .arg(w->isVisible())
                   .arg(Caption(w));
    }
    return out;
}

} // namespace

class TFullScreenTest : public TScriptedWindowTest {
    Q_OBJECT

    TFullScreenView* View() { return FForm->findChild<TFullScreenView*>(); }
    bool FullScreen() { return View()->isVisible(); }
    void Enter() {
        QTest::keyClick(FForm.get(), Qt::Key_F11);
        QVERIFY(FullScreen());
        QVERIFY(QTest::qWaitForWindowExposed(View()));
    }

private slots:
    void init() { OpenWindow(); }
    void cleanup() { FForm.reset(); }

    void picturePlace_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("place");
        QTest::newRow("16:9") << QSize(1920, 1080) << QRect(240, 0, 1440, 1080);
        QTest::newRow("5:4") << QSize(1280, 1024) << QRect(0, 32, 1280, 960);
        QTest::newRow("4:3") << QSize(1024, 768) << QRect(0, 0, 1024, 768);
        QTest::newRow("odd") << QSize(1366, 768) << QRect(171, 0, 1024, 768);
    }
    void picturePlace() {
        QFETCH(QSize, screen);
        QFETCH(QRect, place);
        QCOMPARE(TFullScreenView::PictureRect(screen), place);
    }

    // The key hint whole on every screen, in every language: a 5:4 screen is narrower
    // than its height suggests, and the English line is longer, the test-only
    // pseudo-language's longer still.
    void keyHintFitsTheScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("language");
        // The pop game's caption, as the hint names its key.
        QTest::addColumn<QString>("caption");
        struct TLanguageCaption {
            const char* Language;
            const char* Caption;
        };
        for (const QSize screen : {QSize(800, 600), QSize(1024, 768), QSize(1280, 1024),
                                   QSize(1280, 720), QSize(1366, 768), QSize(1600, 1200),
                                   QSize(1920, 1080), QSize(2560, 1440), QSize(3840, 2160)}) {
            for (const TLanguageCaption shown : {TLanguageCaption{"ja", "泡を割ろう"},
                                                 {"en", "Pop the bubbles"},
                                                 {AWACAM_PSEUDO, "Þöþ ţĥé ƀûƀƀļéš"}}) {
                const QString name = QStringLiteral("%1x%2 %3")
                                         .arg(screen.width())
                                         .arg(screen.height())
                                         .arg(shown.Language);
                QTest::newRow(qPrintable(name)) << screen << QString::fromLatin1(shown.Language)
                                                << QString::fromUtf8(shown.Caption);
            }
        }
    }
    void keyHintFitsTheScreen() {
        QFETCH(QSize, screen);
        QFETCH(QString, language);
        QFETCH(QString, caption);
        const auto translator = InstallLanguage(language);
        Enter();
        QVERIFY2(View()->Hint().contains(caption), qPrintable(View()->Hint()));
        View()->resize(screen);
        const QRect box = View()->HintRect();
        const QByteArray where = QStringLiteral("box %1,%2 %3x%4")
                                     .arg(box.x())
                                     .arg(box.y())
                                     .arg(box.width())
                                     .arg(box.height())
                                     .toUtf8();
        QVERIFY2(QRect(QPoint(0, 0), screen).contains(box), where.constData());
        // Still a line to read from a few steps away, not shrunk to nothing.
        QVERIFY2(box.height() >= std::min(24, screen.height() / 15), where.constData());
        // Painted where it is laid out: the box darkens what is under its left end.
        const QImage shown = View()->grab().toImage();
        QVERIFY(shown.pixelColor(box.left() + 3, box.center().y()).lightness() < 128);
    }

    void enterAndLeaveLeaveTheWindowAsItWas_data() {
        QTest::addColumn<bool>("byDoubleClick");
        QTest::addColumn<int>("leaveKey");
        QTest::newRow("F11, F11") << false << int(Qt::Key_F11);
        QTest::newRow("F11, Escape") << false << int(Qt::Key_Escape);
        QTest::newRow("double-click, Escape") << true << int(Qt::Key_Escape);
    }
    void enterAndLeaveLeaveTheWindowAsItWas() {
        QFETCH(bool, byDoubleClick);
        QFETCH(int, leaveKey);
        FForm->move(30, 40);
        Child<QWidget>(*FForm, "SB_kando")->setFocus();
        const QStringList before = Layout(*FForm);
        QVERIFY(!FullScreen());

        if (byDoubleClick)
            QTest::mouseDClick(Child<QWidget>(*FForm, "I_Me"), Qt::LeftButton);
        else
            QTest::keyClick(FForm.get(), Qt::Key_F11);
        QVERIFY(FullScreen());
        QVERIFY(View()->windowState() & Qt::WindowFullScreen);
        QCOMPARE(View()->geometry(), FForm->screen()->geometry());
        QVERIFY(View()->HintShown());
        // A second double-click on the window's picture changes nothing.
        QTest::mouseDClick(Child<QWidget>(*FForm, "I_Me"), Qt::LeftButton);
        QVERIFY(FullScreen());

        QTest::keyClick(View(), static_cast<Qt::Key>(leaveKey));
        QVERIFY(!FullScreen());
        QCOMPARE(Layout(*FForm), before);
        QCOMPARE(QApplication::focusWidget(), Child<QWidget>(*FForm, "SB_kando"));
        // And in again, as often as the player likes.
        Enter();
        QTest::keyClick(View(), Qt::Key_F11);
        QCOMPARE(Layout(*FForm), before);
    }

    void ctrlQClosesTheWindow_data() {
        QTest::addColumn<bool>("fromTheView");
        QTest::newRow("in the window") << false;
        QTest::newRow("in the full-screen view") << true;
    }
    void ctrlQClosesTheWindow() {
        QFETCH(bool, fromTheView);
        QWidget* target = FForm.get();
        if (fromTheView) {
            Enter();
            target = View();
        }
        QTest::keyClick(target, Qt::Key_Q); // the key alone is no shortcut
        QVERIFY(FForm->isVisible());
        QTest::keyClick(target, Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!FForm->isVisible());
        QVERIFY(!FullScreen());
    }

    void keysStartTheGamesByTheButtonsRules() {
        Enter();
        // No frame yet: as the buttons, nothing.
        QTest::keyClick(View(), Qt::Key_1);
        QTest::keyClick(View(), Qt::Key_2);
        QVERIFY(!FForm->Tick().Game<TAwa>() && !FForm->Tick().Game<TFlow>());

        Tick(Filled(640, 480, Black));
        QTest::keyClick(View(), Qt::Key_1);
        QVERIFY(FForm->Tick().Game<TAwa>());
        QVERIFY(!FForm->Tick().Game<TFlow>());
        const TAwa* awa = FForm->Tick().Game<TAwa>();
        QTest::keyClick(View(), Qt::Key_1); // ignored while it runs
        QCOMPARE(FForm->Tick().Game<TAwa>(), awa);
        QTest::keyClick(View(), Qt::Key_2);
        QVERIFY(FForm->Tick().Game<TFlow>());
        QCOMPARE(FForm->Tick().Game<TFlow>()->ALen(), 3);
        QVERIFY(FullScreen());
    }

    // The arrows do what they do on the scroll bar: steps of 1, up to 59, clamped.
    void arrowsStepTheThreshold() {
        Enter();
        auto* bar = Child<TThresholdScrollBar>(*FForm, "SB_kando");
        auto* label = Child<QLabel>(*FForm, "L_kando");
        QTest::keyClick(View(), Qt::Key_Right);
        QCOMPARE(bar->Position(), 41);
        QTest::keyClick(View(), Qt::Key_Down);
        QCOMPARE(bar->Position(), 42);
        QTest::keyClick(View(), Qt::Key_Up);
        QTest::keyClick(View(), Qt::Key_Left);
        QTest::keyClick(View(), Qt::Key_Left);
        QCOMPARE(bar->Position(), 39);
        QCOMPARE(label->text(), QStringLiteral("39"));
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(View(), Qt::Key_Right);
        QCOMPARE(bar->Position(), 59);
        QCOMPARE(label->text(), QStringLiteral("59"));
        // Other keys of the scroll bar do not reach it from here.
        QTest::keyClick(View(), Qt::Key_Home);
        QCOMPARE(bar->Position(), 59);
    }

    // The picture as the window shows it, scaled; black beside it.
    void showsTheGamePictureScaled() {
        const TBitmap left = Filled(640, 480, {200, 30, 60});
        TBitmap frame = left;
        for (int y = 0; y < 480; ++y)
            for (int x = 320; x < 640; ++x)
                SetPixel(frame, x, y, {20, 150, 230});
        for (int i = 0; i < 3; ++i)
            Tick(frame);
        View()->resize(1000, 600);
        const QImage shown = View()->grab().toImage();
        const QRect place = TFullScreenView::PictureRect(QSize(1000, 600));
        QCOMPARE(place, QRect(100, 0, 800, 600));
        QCOMPARE(shown.pixelColor(50, 300), QColor(Qt::black));
        QCOMPARE(shown.pixelColor(950, 300), QColor(Qt::black));
        // Mirrored: the frame's right half on the left.
        QCOMPARE(shown.pixelColor(110, 10), QColor(20, 150, 230));
        QCOMPARE(shown.pixelColor(890, 590), QColor(200, 30, 60));
    }

    // Against Qt's own smooth scaling of the same picture, as the view once painted it:
    // the same to the eye on every screen shape, and each tick's picture, not the last.
    void scaledLikeQtsSmoothScaling_data() {
        QTest::addColumn<QSize>("screen");
        // 1000 x 601: a picture of odd width.
        for (const QSize screen : {QSize(800, 600), QSize(1000, 601), QSize(1366, 768),
                                   QSize(1280, 1024), QSize(1920, 1080), QSize(2560, 1440)})
            QTest::newRow(
                qPrintable(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height())))
                << screen;
    }
    void scaledLikeQtsSmoothScaling() {
        QFETCH(QSize, screen);
        View()->resize(screen);
        const QRect place = TFullScreenView::PictureRect(screen);
        for (const std::uint32_t seed : {1u, 2u}) {
            for (int i = 0; i < 3; ++i)
                Tick(Scene(seed));
            const TBitmap& picture = Child<TImageView>(*FForm, "I_Me")->Picture();
            const QImage source(picture.ScanLine(0), picture.Width(), picture.Height(),
                                static_cast<qsizetype>(picture.RowBytes()), QImage::Format_BGR888);
            QImage expected(screen, QImage::Format_RGB32);
            expected.fill(Qt::black);
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(place), source);
            painter.end();
            const QImage shown = View()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const auto [mean, largest] = Difference(shown, expected, place);
            QVERIFY2(mean < 1.0 && largest <= 8,
                     qPrintable(QStringLiteral("mean %1, largest %2").arg(mean).arg(largest)));
            for (const QRect& bar : QRegion(QRect(QPoint(0, 0), screen)).subtracted(place))
                QCOMPARE(Difference(shown, expected, bar).second, 0);
        }
    }

    // Written straight into the paint engine's own image, or scaled on its own and drawn
    // where the target is another kind: the same pixels either way, at the target's offset
    // and nowhere else.
    void everyTargetShowsTheSamePicture() {
        for (int i = 0; i < 3; ++i)
            Tick(Scene(3));
        const QSize screen(1000, 601);
        View()->resize(screen);
        QImage drawn(screen, QImage::Format_RGB888);
        View()->render(&drawn);
        const QImage expected = drawn.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(View()->grab().toImage().convertToFormat(QImage::Format_RGB32), expected);
        const QRgb untouched = 0xFFFF00FFu;
        const QPoint offset(13, 7);
        for (const QImage::Format format :
             {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
            QImage target(screen + QSize(30, 20), format);
            target.fill(untouched);
            View()->render(&target, offset);
            QCOMPARE(target.copy(QRect(offset, screen)).convertToFormat(QImage::Format_RGB32),
                     expected);
            QCOMPARE(target.pixel(offset - QPoint(1, 1)), untouched);
            QCOMPARE(target.pixel(offset + QPoint(screen.width(), screen.height())), untouched);
        }
    }

    void startUpPictureKeepsItsPlaceOverTheBackground() {
        View()->resize(1280, 960);
        const QImage shown = View()->grab().toImage();
        QCOMPARE(shown.pixelColor(5, 5), QColor(Qt::white));
        QCOMPARE(shown.pixelColor(1275, 795), QColor(Qt::white)); // row 398 of 400
        QCOMPARE(shown.pixelColor(5, 805), FForm->palette().color(QPalette::Window));
    }

    void messageTakesThePlayerBackToTheWindow() {
        TUnpluggedSource unplugged;
        Enter();
        bool fullScreenWhileShown = true;
        QStringList messages;
        const TErrorReporter previous =
            SetErrorReporter([&](QWidget*, const QString& message, QMessageBox::Icon) {
                fullScreenWhileShown = FullScreen();
                messages << message;
            });
        FFeed = &unplugged;
        FForm->Timer_mudaTimer();
        SetErrorReporter(previous);
        FFeed = &FSource;
        QCOMPARE(messages.size(), 1);
        QVERIFY(!fullScreenWhileShown);
        QVERIFY(!FullScreen());
    }

    // Behind the view nobody sees the small live picture: neither the tick nor its timer
    // asks the camera for one, until the window is back.
    void theSmallPictureRestsBehindTheView() {
        const TBitmap frame = Scene(1);
        Enter();
        FPreviews = 0;
        for (int i = 0; i < 3; ++i)
            Tick(frame);
        QTest::qWait(150);
        QCOMPARE(FPreviews, 0);
        QTest::keyClick(View(), Qt::Key_Escape);
        QVERIFY(!FullScreen());
        Tick(frame);
        QCOMPARE(FPreviews, 1);
    }

    void closingTheViewReturnsToTheWindow() {
        Enter();
        View()->close();
        QVERIFY(!FullScreen());
        QVERIFY(FForm->isVisible());
        // The window has the keys again.
        QTRY_VERIFY(FForm->isActiveWindow());
        Enter();
    }
};

QTEST_MAIN(TFullScreenTest)
#include "full_screen_test.moc"
