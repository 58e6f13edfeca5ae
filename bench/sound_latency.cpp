// How soon a pop is heard after the tick that popped it, on the desktop: the frame tick
// pops a bubble on full motion, its events are played as the window plays them (through
// TGameSound), and parec records the sound server's null sink (bench/run-sound starts
// both) until the sound starts. Prints each round's latency and, last, the median:
//     sound_latency [ROUNDS]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "frame_tick.h"
#include "game_list.h"
#include "game_sound.h"
#include "game_sounds.h"

namespace {

using namespace awacam;

// A sample this loud is the sound, not the sink's silence.
constexpr int Onset = 2000;

// Full motion: black and white frames by turns.
class TFlicker : public TFrameSource {
public:
    void GetBitmap(TBitmap& bmp) override {
        bmp.SetSize(FieldWidth, FieldHeight);
        const std::uint8_t v = (FOdd = !FOdd) ? 255 : 0;
        for (int y = 0; y < FieldHeight; ++y)
            std::fill_n(bmp.ScanLine(y), FieldWidth * 3, v);
    }

private:
    bool FOdd = false;
};

// Reads parec's samples as they come until one is loud; the time it was played, on clock,
// in ms, or a negative number when none came within a second. The event loop runs
// meanwhile, as the window's does: the effect player feeds the server from it.
double HeardAt(QProcess& parec, const QElapsedTimer& clock) {
    const double until = clock.elapsed() + 1000.0;
    while (clock.elapsed() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (parec.bytesAvailable() == 0 && !parec.waitForReadyRead(1))
            continue;
        const double arrived = clock.nsecsElapsed() / 1e6;
        const QByteArray bytes = parec.readAll();
        const auto* s = reinterpret_cast<const qint16*>(bytes.constData());
        const qsizetype n = bytes.size() / 2;
        for (qsizetype i = 0; i < n; ++i)
            if (std::abs(int(s[i])) > Onset)
                return arrived - 1000.0 * double(n - i) / SoundRate;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    TGameSound sound(false);
    QProcess parec;
    parec.start("parec", {"--device=awacam_test.monitor", "--raw", "--format=s16le", "--channels=1",
                          QString("--rate=%1").arg(SoundRate), "--latency-msec=2"});
    if (!parec.waitForStarted() || !parec.waitForReadyRead(5000)) {
        std::fprintf(stderr, "sound_latency: parec does not record\n");
        return 1;
    }
    const std::size_t pop = *FindGame("pop");
    TFrameTick tick;
    TFlicker camera;
    TBitmap shown, mask;
    TSprite sprite;
    QElapsedTimer clock;
    clock.start();
    std::vector<double> latencies;
    while (static_cast<int>(latencies.size()) < rounds) {
        // The effects load, and the last sound fades, with the event loop running.
        const double quiet = clock.elapsed() + (latencies.empty() ? 1000.0 : 300.0);
        while (clock.elapsed() < quiet)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        parec.readAll();
        if (!tick.Games[pop])
            tick.Start(pop);
        const double start = clock.nsecsElapsed() / 1e6;
        tick.ShowWebCam(camera, 40, shown, mask, sprite);
        bool popped = false;
        for (const TTickEvent& e : tick.Events()) {
            sound.Play(SoundOf(e.Event.Kind));
            popped = popped || e.Event.Kind == TGameEvent::Popped;
        }
        if (!popped)
            continue; // the history fills, or a game starts
        const double heard = HeardAt(parec, clock);
        if (heard < 0) {
            std::fprintf(stderr, "sound_latency: a pop was not heard\n");
            return 1;
        }
        latencies.push_back(heard - start);
        std::printf("round %zu: %.1f ms\n", latencies.size(), heard - start);
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("max %.1f ms\n", latencies.back());
    std::printf("sound latency ms %.1f\n", latencies[latencies.size() / 2]);
    return 0;
}
