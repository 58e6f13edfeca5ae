// The desktop's sounds through a real sound server (with_sound_server.sh): each plays, and
// mute silences it.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>

#include "game_sound.h"
#include "recording.h"

using awacam::TGameSound;
using awacam::TSound;

namespace {

// The loudest sample heard while the sound played, or would have: the longest sound and
// the server's latency.
int PeakOf(TRecording& recording, TGameSound& sound, TSound which) {
    sound.Play(which);
    return recording.PeakOver(900);
}

} // namespace

class GameSoundTest : public QObject {
    Q_OBJECT
private slots:
    void eachSoundPlaysAndMuteSilencesIt_data() {
        QTest::addColumn<TSound>("sound");
        QTest::newRow("pop") << TSound::Pop;
        QTest::newRow("lost") << TSound::Lost;
        QTest::newRow("end") << TSound::End;
    }
    void eachSoundPlaysAndMuteSilencesIt() {
        QFETCH(TSound, sound);
        TRecording recording;
        TGameSound player(false);
        QTest::qWait(200); // the effects load their files
        QVERIFY2(PeakOf(recording, player, sound) > 3000, "the sound was not heard");
        player.SetMuted(true);
        QCOMPARE(PeakOf(recording, player, sound), 0);
        player.SetMuted(false);
        QVERIFY2(PeakOf(recording, player, sound) > 3000, "the sound did not come back");
    }

    void startsMutedWhenAsked() {
        TRecording recording;
        TGameSound player(true);
        QVERIFY(player.Muted());
        QTest::qWait(200);
        QCOMPARE(PeakOf(recording, player, TSound::Pop), 0);
    }
};

QTEST_GUILESS_MAIN(GameSoundTest)
#include "game_sound_test.moc"
