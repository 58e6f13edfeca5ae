#pragma once

#include <QProcess>
#include <QTest>
#include <algorithm>
#include <cstdlib>

// Records the test server's null sink from its monitor with parec, as mono 16-bit samples,
// for as long as it lives.
class TRecording {
public:
    TRecording() {
        FParec.start("parec", {"--device=awacam_test.monitor", "--raw", "--format=s16le",
                               "--channels=1", "--rate=44100", "--latency-msec=2"});
        FParec.waitForStarted();
        // The stream takes a moment to start; its first bytes say it runs.
        FParec.waitForReadyRead(5000);
    }
    ~TRecording() {
        FParec.kill();
        FParec.waitForFinished(3000);
        // The server tells the stream's end to every client, Qt's sound engine among them,
        // which aborts if the program exits while it reads the news (Qt 6.4).
        QTest::qWait(250);
    }

    // Forgets what was heard so far.
    void Restart() { FParec.readAll(); }

    // The loudest sample heard since the last restart, after waiting ms milliseconds more.
    int Peak(int ms) {
        QTest::qWait(ms);
        const QByteArray bytes = FParec.readAll();
        int peak = 0;
        const auto* s = reinterpret_cast<const qint16*>(bytes.constData());
        for (qsizetype i = 0; i < bytes.size() / 2; ++i)
            peak = std::max(peak, std::abs(int(s[i])));
        return peak;
    }

    // The loudest sample heard in the next ms milliseconds.
    int PeakOver(int ms) {
        Restart();
        return Peak(ms);
    }

private:
    QProcess FParec;
};
