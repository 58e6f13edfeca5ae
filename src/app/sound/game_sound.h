#pragma once

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <vector>

#include "game_sounds.h"

class QAudioSink;

namespace awacam {

// Plays the games' sounds, unless muted. Each sound goes out on an output stream of its own,
// made when it plays and gone when it ends: a stream kept for many plays stops sounding
// after a few of them, and one kept open plays each sound only after all it has queued.
// With no sound device, or one that fails, the game plays on silently and says so once on
// standard error.
class TGameSound : public QObject {
    Q_OBJECT
public:
    explicit TGameSound(bool muted, QObject* parent = nullptr);
    ~TGameSound() override;

    void Play(TSound sound);
    bool Muted() const { return FMuted; }
    void SetMuted(bool muted);

signals:
    void MutedChanged(bool muted);

private:
    void Fail(const char* why);

    QAudioDevice FDevice;
    QAudioFormat FFormat;
    std::vector<QByteArray> FSamples;
    // The streams started; one that has ended and gone is null here.
    std::vector<QPointer<QAudioSink>> FPlaying;
    bool FMuted;
    bool FFailed = false;
};

} // namespace awacam
