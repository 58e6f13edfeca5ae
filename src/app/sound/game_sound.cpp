#include "game_sound.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#include <cstdio>

namespace awacam {

TGameSound::TGameSound(bool muted, QObject* parent) : QObject(parent), FMuted(muted) {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        Fail("no sound device");
        return;
    }
    for (TSound sound : AllSounds) {
        auto* effect = new QSoundEffect(this);
        connect(effect, &QSoundEffect::statusChanged, this, [this, effect] {
            if (effect->status() == QSoundEffect::Error)
                Fail("the sound device failed");
        });
        effect->setSource(QUrl(QStringLiteral("qrc:/sounds/%1.wav").arg(SoundName(sound))));
        FEffects[static_cast<std::size_t>(sound)] = effect;
    }
}

TGameSound::~TGameSound() = default;

void TGameSound::Play(TSound sound) {
    QSoundEffect* effect = FEffects[static_cast<std::size_t>(sound)];
    if (FMuted || FFailed || !effect)
        return;
    effect->play();
}

void TGameSound::SetMuted(bool muted) {
    if (muted == FMuted)
        return;
    FMuted = muted;
    if (muted)
        for (QSoundEffect* effect : FEffects)
            if (effect)
                effect->stop();
    emit MutedChanged(muted);
}

void TGameSound::Fail(const char* why) {
    if (FFailed)
        return;
    FFailed = true;
    std::fprintf(stderr, "awacam: %s; the game plays without sound\n", why);
}

} // namespace awacam
