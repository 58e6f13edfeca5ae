#include "game_sound.h"

#include <QAudioSink>
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

namespace awacam {

namespace {

QtMessageHandler Earlier = nullptr;

// Time enough for the sound server's news of a stream's end to be read.
constexpr int DeviceNewsMs = 250;

// The sound server's own complaints while the device is looked for: without a server the
// one line the player gets is ours.
void QuietAboutTheServer(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.startsWith(QLatin1String("PulseAudioService:")))
        Earlier(type, context, text);
}

QAudioDevice DefaultOutput() {
    Earlier = qInstallMessageHandler(QuietAboutTheServer);
    QAudioDevice device = QMediaDevices::defaultAudioOutput();
    qInstallMessageHandler(Earlier);
    return device;
}

} // namespace

TGameSound::TGameSound(bool muted, QObject* parent)
    : QObject(parent), FDevice(DefaultOutput()), FMuted(muted) {
    FFormat.setSampleRate(SoundRate);
    FFormat.setChannelCount(1);
    FFormat.setSampleFormat(QAudioFormat::Int16);
    for (TSound sound : AllSounds) {
        const std::vector<std::int16_t> samples = SoundSamples(sound);
        FSamples.emplace_back(reinterpret_cast<const char*>(samples.data()),
                              static_cast<qsizetype>(samples.size() * sizeof(std::int16_t)));
    }
    if (FDevice.isNull() || !FDevice.isFormatSupported(FFormat))
        Fail("no sound device");
}

TGameSound::~TGameSound() {
    // Qt's PulseAudio output cannot be torn down while it streams: the sounds still going
    // are let finish (the longest is under a second), then each stream goes in turn.
    const auto sounding = [this] {
        return std::any_of(FPlaying.begin(), FPlaying.end(), [](const QPointer<QAudioSink>& s) {
            return s && s->state() == QAudio::ActiveState;
        });
    };
    QElapsedTimer waited;
    waited.start();
    while (sounding() && waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    for (const QPointer<QAudioSink>& sink : FPlaying) {
        if (!sink)
            continue;
        sink->disconnect(this);
        delete sink.data();
    }
    // The server answers the streams' end with news of its device, which Qt's sound engine
    // reads on a thread of its own. That engine is torn down at exit, and aborts if it is
    // still reading then: the news is let arrive first.
    if (!FPlaying.empty())
        std::this_thread::sleep_for(std::chrono::milliseconds(DeviceNewsMs));
}

void TGameSound::Play(TSound sound) {
    if (FMuted || FFailed)
        return;
    auto* sink = new QAudioSink(FDevice, FFormat, this);
    auto* samples = new QBuffer(sink);
    samples->setData(FSamples[static_cast<std::size_t>(sound)]);
    samples->open(QIODevice::ReadOnly);
    std::erase_if(FPlaying, [](const QPointer<QAudioSink>& gone) { return gone.isNull(); });
    FPlaying.emplace_back(sink);
    connect(sink, &QAudioSink::stateChanged, this, [this, sink](QAudio::State state) {
        if (sink->error() != QAudio::NoError && sink->error() != QAudio::UnderrunError)
            Fail("the sound device failed");
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            sink->deleteLater();
    });
    sink->start(samples);
}

void TGameSound::SetMuted(bool muted) {
    if (muted == FMuted)
        return;
    FMuted = muted;
    if (muted)
        for (const QPointer<QAudioSink>& sink : std::vector(FPlaying))
            if (sink && sink->state() != QAudio::StoppedState)
                sink->stop();
    emit MutedChanged(muted);
}

void TGameSound::Fail(const char* why) {
    if (FFailed)
        return;
    FFailed = true;
    std::fprintf(stderr, "awacam: %s; the game plays without sound\n", why);
}

} // namespace awacam
