// The window answers its games through a real sound server (with_sound_server.sh): each
// pop, loss and end is heard, ticks without one are silent, M and the speaker button
// silence them; a game's end shows its sign, and a running game's button shows it runs.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "awa.h"
#include "bitmaps.h"
#include "flow.h"
#include "form_children.h"
#include "full_screen_view.h"
#include "recording.h"
#include "scripted_window.h"

using namespace awacam;
using namespace awacam::test;

namespace {

// Heard: well above the null sink's silence; the quietest sound peaks near 7000.
constexpr int Heard = 3000;

bool Has(const TFrameTick& tick, TGameEvent::TKind kind) {
    for (const TTickEvent& e : tick.Events())
        if (e.Event.Kind == kind)
            return true;
    return false;
}

} // namespace

class WindowAnswerTest : public TScriptedWindowTest {
    Q_OBJECT
    const TBitmap Dark = Filled(640, 480, Black), Light = Filled(640, 480, White);

    // Ticks on full motion (pop) or on a still picture (float) until the tick has an event
    // of that kind; false when none came.
    bool PlayUntil(bool pop, TGameEvent::TKind kind) {
        for (int tick = 0; tick < 300; ++tick) {
            Tick(pop && tick % 2 ? Light : Dark);
            if (Has(FForm->Tick(), kind))
                return true;
        }
        return false;
    }

    void Start(const char* button) { Child<QPushButton>(*FForm, button)->click(); }

private slots:
    void init() {
        OpenWindow();
        Tick(Dark);
        QTest::qWait(300); // the sounds load
    }

    void eachEventIsHeardAndMuteSilencesIt_data() {
        QTest::addColumn<bool>("pop");
        QTest::addColumn<int>("kind");
        QTest::newRow("popped") << true << int(TGameEvent::Popped);
        QTest::newRow("lost") << false << int(TGameEvent::Lost);
        QTest::newRow("ended") << false << int(TGameEvent::Ended);
    }
    void eachEventIsHeardAndMuteSilencesIt() {
        QFETCH(bool, pop);
        QFETCH(int, kind);
        TRecording recording;
        // Nothing sounds while nothing happens, a game running or not.
        Start(pop ? "B_Go" : "B_Go2");
        QCOMPARE(recording.PeakOver(300), 0);

        recording.Restart();
        QVERIFY(PlayUntil(pop, TGameEvent::TKind(kind)));
        QVERIFY2(recording.Peak(900) > Heard, "the event was not heard");

        QTest::keyClick(FForm.get(), Qt::Key_M);
        auto* speaker = Child<QToolButton>(*FForm, "B_Sound");
        QVERIFY(speaker->isChecked());
        QCOMPARE(speaker->toolTip(), QStringLiteral("音を出す（M キー）"));
        recording.Restart();
        Start(pop ? "B_Go" : "B_Go2");
        QVERIFY(PlayUntil(pop, TGameEvent::TKind(kind)));
        QCOMPARE(recording.Peak(900), 0);

        speaker->click();
        QVERIFY(!speaker->isChecked());
        QCOMPARE(speaker->toolTip(), QStringLiteral("音を消す（M キー）"));
    }

    void anEndShowsItsSignInTheWindowAndTheFullScreenView_data() {
        QTest::addColumn<bool>("pop");
        QTest::addColumn<QString>("sign");
        QTest::newRow("pop") << true << QStringLiteral("ぜんぶ割れた！");
        QTest::newRow("float") << false << QStringLiteral("おしまい");
    }
    void anEndShowsItsSignInTheWindowAndTheFullScreenView() {
        QFETCH(bool, pop);
        QFETCH(QString, sign);
        auto* label = Child<QLabel>(*FForm, "L_end");
        Start(pop ? "B_Go" : "B_Go2");
        QVERIFY(!label->isVisible());
        QVERIFY(PlayUntil(pop, TGameEvent::Ended));
        QVERIFY(label->isVisible());
        QCOMPARE(label->text(), sign);
        // Over the middle of the picture.
        const QRect picture = label->parentWidget()->rect();
        QVERIFY(picture.contains(label->geometry()));
        QVERIFY(qAbs(label->geometry().center().x() - picture.center().x()) <= 1);
        QCOMPARE(Child<TFullScreenView>(*FForm, "FullScreen")->Sign(), sign);
        // About two seconds, then gone.
        QTest::qWait(1500);
        QVERIFY(label->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(!label->isVisible(), 1500);
        QVERIFY(Child<TFullScreenView>(*FForm, "FullScreen")->Sign().isEmpty());
    }

    void aRunningGamesButtonShowsItRuns() {
        auto* go = Child<QPushButton>(*FForm, "B_Go");
        auto* go2 = Child<QPushButton>(*FForm, "B_Go2");
        const QString tip = go->toolTip();
        go->click();
        QVERIFY(go->isChecked());
        QCOMPARE(go->toolTip(), tip + QStringLiteral("\n（いま遊んでいます）"));
        QVERIFY(!go2->isChecked());
        // A second press keeps it running, and shown so all along: never released on the
        // way, which would show it released for a frame.
        const QSignalSpy toggled(go, &QAbstractButton::toggled);
        go->click();
        QVERIFY(go->isChecked());
        QCOMPARE(toggled.count(), 0);
        QVERIFY(PlayUntil(true, TGameEvent::Ended));
        QVERIFY(!go->isChecked());
        QCOMPARE(go->toolTip(), tip);
    }
};

QTEST_MAIN(WindowAnswerTest)
#include "window_answer_test.moc"
