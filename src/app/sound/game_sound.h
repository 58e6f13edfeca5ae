#pragma once

#include <QObject>
#include <array>
#include <memory>

#include "game_sounds.h"

class QSoundEffect;

namespace awacam {

// Plays the games' sounds, unless muted. With no sound device, or one that fails, the game
// plays on silently and says so once on standard error.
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

    std::array<QSoundEffect*, std::size(AllSounds)> FEffects{};
    bool FMuted;
    bool FFailed = false;
};

} // namespace awacam
