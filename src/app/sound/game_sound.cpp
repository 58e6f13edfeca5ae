#include "game_sound.h"

#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <algorithm>
#include <cstdio>

namespace awacam {

namespace {

QtMessageHandler Earlier = nullptr;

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
    // Each stream ended here, in order, not among the children: a stream's end runs the
    // event loop, which must not find another half gone.
    while (!FPlaying.empty()) {
        QAudioSink* sink = FPlaying.back();
        FPlaying.pop_back();
        sink->disconnect(this);
        sink->stop();
        delete sink;
    }
}

void TGameSound::Play(TSound sound) {
    if (FMuted || FFailed)
        return;
    auto* sink = new QAudioSink(FDevice, FFormat, this);
    auto* samples = new QBuffer(sink);
    samples->setData(FSamples[static_cast<std::size_t>(sound)]);
    samples->open(QIODevice::ReadOnly);
    FPlaying.push_back(sink);
    connect(sink, &QObject::destroyed, this, [this, sink] { std::erase(FPlaying, sink); });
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
        for (QAudioSink* sink : std::vector(FPlaying))
            if (sink->state() != QAudio::StoppedState)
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
