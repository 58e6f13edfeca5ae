// The threshold control as a user works it: keys, arrow buttons, track clicks and drags,
// with the label beside it following every change.
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "U_main.h"
#include "capture_stack.h"
#include "form_children.h"
#include "threshold_scroll_bar.h"

using awacam::TForm1;
using awacam::TThresholdScrollBar;
using awacam::test::Child;

namespace {

// Works the threshold bar of a real main window with simulated keys, mouse and wheel, and compares
// its position with the label. PartRect describes the bar's present state to the style and gets
// back the rectangle of an arrow, the track or the thumb; Click presses the middle of that part.
// Positions run from 20 to 59, but a drag ends at 50, and the arrow steps beyond that leave the
// thumb where it is. As the thumb moves with the position up to there, rectangles have to be asked
// for again after a change.
QRect PartRect(const TThresholdScrollBar& bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    // initFrom copies the general widget state but not the orientation flag, which styles read to
    // tell how the bar lies.
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
}

void Click(TThresholdScrollBar& bar, QStyle::SubControl part) {
    QTest::mouseClick(&bar, Qt::LeftButton, {}, PartRect(bar, part).center());
}

} // namespace

class TThresholdScrollBarTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> FForm;
    // Both pointers are looked up inside FForm, which owns the widgets, so they hold from init
    // until cleanup resets the window.
    TThresholdScrollBar* FBar = nullptr;
    QLabel* FLabel = nullptr;

    // Every change reached the label, and the label shows the position.
    void CheckLabel() { QCOMPARE(FLabel->text(), QString::number(FBar->Position())); }

private slots:
    void init() {
        // An empty stack is enough: nothing here needs a camera.
        FForm = std::make_unique<TForm1>(std::make_unique<awacam::TCaptureStack>());
        FForm->show();
        // The window must be on screen before the tests measure parts of the bar and send the
        // mouse to them.
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        FBar = Child<TThresholdScrollBar>(*FForm, "SB_kando");
        FLabel = Child<QLabel>(*FForm, "L_kando");
    }
    void cleanup() { FForm.reset(); }

    void startsAt40WithItsOwnCaption() {
        QCOMPARE(FBar->Position(), 40);
        QCOMPARE(FLabel->text(), QStringLiteral("40"));
    }

    void keys_data() {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("changes");
        QTest::newRow("right") << QList<int>{Qt::Key_Right} << 41 << 1;
        QTest::newRow("down") << QList<int>{Qt::Key_Down} << 41 << 1;
        QTest::newRow("left") << QList<int>{Qt::Key_Left} << 39 << 1;
        QTest::newRow("up") << QList<int>{Qt::Key_Up} << 39 << 1;
        // The page keys move by one as well, the same as the arrows.
        QTest::newRow("page down") << QList<int>{Qt::Key_PageDown} << 41 << 1;
        QTest::newRow("page up") << QList<int>{Qt::Key_PageUp} << 39 << 1;
        // End goes to 59, beyond the 50 a drag can reach.
        QTest::newRow("end") << QList<int>{Qt::Key_End} << 59 << 1;
        QTest::newRow("home") << QList<int>{Qt::Key_Home} << 20 << 1;
        // End jumps from 40 to 59 in one change; the three keys after it meet the limit and must
        // signal nothing, so the count stays at 1.
        QTest::newRow("right stops at 59")
            << QList<int>{Qt::Key_End, Qt::Key_Right, Qt::Key_Down, Qt::Key_PageDown} << 59 << 1;
        QTest::newRow("left stops at 20")
            << QList<int>{Qt::Key_Home, Qt::Key_Left, Qt::Key_Up, Qt::Key_PageUp} << 20 << 1;
        // Two changes: 40 to 59, then 59 to 58.
        QTest::newRow("down from the top of the drag range")
            << QList<int>{Qt::Key_End, Qt::Key_Left} << 58 << 2;
    }
    void keys() {
        QFETCH(QList<int>, keys);
        QFETCH(int, expected);
        QFETCH(int, changes);
        QSignalSpy spy(FBar, &TThresholdScrollBar::positionChanged);
        for (int key : keys)
            QTest::keyClick(FBar, static_cast<Qt::Key>(key));
        QCOMPARE(FBar->Position(), expected);
        QCOMPARE(spy.count(), changes);
        CheckLabel();
    }

    void dragReachesOnly50ThenArrowStepsTo59() {
        // Moves to 20 before the spy exists, so this jump is not counted among the drag's changes.
        QTest::keyClick(FBar, Qt::Key_Home);
        QSignalSpy spy(FBar, &TThresholdScrollBar::positionChanged);
        QPoint at = PartRect(*FBar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(FBar, Qt::LeftButton, {}, at);
        int seen = 20;
        // Sixty moves of 4 pixels carry the pointer 240 pixels to the right. On the way the
        // position may stand still but must neither fall back nor pass 50.
        for (int step = 0; step < 60; ++step) {
            at.rx() += 4; // ends well past the right end of the bar
            QTest::mouseMove(FBar, at);
            QVERIFY(FBar->Position() <= 50);
            QVERIFY(FBar->Position() >= seen);
            seen = FBar->Position();
            CheckLabel();
        }
        QTest::mouseRelease(FBar, Qt::LeftButton, {}, at);
        QCOMPARE(FBar->Position(), 50);
        QCOMPARE(FLabel->text(), QStringLiteral("50"));
        // From 20 to 50 there are at most 30 rising values. Half of them is enough, because a
        // 4-pixel move may skip some.
        QVERIFY2(spy.count() >= 15, "each step of the drag is a change");
        // Only actual changes are reported: each one above the one before.
        for (qsizetype i = 1; i < spy.count(); ++i)
            QVERIFY(spy.at(i).at(0).toInt() > spy.at(i - 1).at(0).toInt());

        // Nine arrow clicks take the position from 50 to 59 while the thumb's rectangle stays
        // exactly as the drag left it.
        const QRect thumbAt50 = PartRect(*FBar, QStyle::SC_ScrollBarSlider);
        for (int expected = 51; expected <= 59; ++expected) {
            Click(*FBar, QStyle::SC_ScrollBarAddLine);
            QCOMPARE(FBar->Position(), expected);
            CheckLabel();
            QCOMPARE(PartRect(*FBar, QStyle::SC_ScrollBarSlider), thumbAt50);
        }
        // Emptied so that the count covers just the click at the limit, which must report no
        // change.
        spy.clear();
        Click(*FBar, QStyle::SC_ScrollBarAddLine);
        QCOMPARE(FBar->Position(), 59);
        QCOMPARE(spy.count(), 0);

        // The step back starts from the position, 59, and not from the thumb's 50, which would
        // give 49.
        Click(*FBar, QStyle::SC_ScrollBarSubLine);
        QCOMPARE(FBar->Position(), 58);
        CheckLabel();
    }

    void dragLeftReaches20() {
        QPoint at = PartRect(*FBar, QStyle::SC_ScrollBarSlider).center();
        QTest::mousePress(FBar, Qt::LeftButton, {}, at);
        // Twenty moves of 10 pixels, 200 in all, pull the thumb from 40 to the left end, where the
        // position has to stop at 20.
        for (int step = 0; step < 20; ++step) {
            at.rx() -= 10;
            QTest::mouseMove(FBar, at);
        }
        QTest::mouseRelease(FBar, Qt::LeftButton, {}, at);
        QCOMPARE(FBar->Position(), 20);
        CheckLabel();
    }

    void trackClickMovesByOne_data() {
        // The part travels as an int, so it is cast on the way in and back to a SubControl in the
        // test.
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("expected");
        QTest::newRow("right of the thumb") << int(QStyle::SC_ScrollBarAddPage) << 41;
        QTest::newRow("left of the thumb") << int(QStyle::SC_ScrollBarSubPage) << 39;
    }
    void trackClickMovesByOne() {
        QFETCH(int, part);
        QFETCH(int, expected);
        // At 40 the thumb stands between the ends, with track on both sides. The centre of an
        // empty rectangle would send the click to a meaningless point.
        QVERIFY(!PartRect(*FBar, QStyle::SubControl(part)).isEmpty());
        Click(*FBar, QStyle::SubControl(part));
        QCOMPARE(FBar->Position(), expected);
        CheckLabel();
    }

    void wheelStepsByOneAboveTheDragRange() {
        // End puts the bar at its upper limit, so the wheel goes up first, which lowers the
        // position: 59, 58, then 59 again. One notch is 120 units, and positive means away from
        // the user.
        QTest::keyClick(FBar, Qt::Key_End);
        const QPoint centre = FBar->rect().center();
        QWheelEvent down(centre, FBar->mapToGlobal(centre), {}, QPoint(0, -120), Qt::NoButton, {},
                         Qt::NoScrollPhase, false);
        QWheelEvent up(centre, FBar->mapToGlobal(centre), {}, QPoint(0, 120), Qt::NoButton, {},
                       Qt::NoScrollPhase, false);
        QApplication::sendEvent(FBar, &up);
        QCOMPARE(FBar->Position(), 58);
        QApplication::sendEvent(FBar, &down);
        QCOMPARE(FBar->Position(), 59);
        CheckLabel();
    }
};

QTEST_MAIN(TThresholdScrollBarTest)
#include "threshold_scroll_bar_test.moc"
