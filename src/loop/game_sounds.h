#pragma once

#include <cstdint>
#include <vector>

#include "game.h"

namespace awacam {

// The sounds that answer the games' events. They are made here, once, so that both front
// ends play the same ones: the desktop from WAV files made at build time, the page from
// the samples through the binding.
enum class TSound { Pop, Lost, End };
inline constexpr TSound AllSounds[] = {TSound::Pop, TSound::Lost, TSound::End};

// What answers each event of a game.
constexpr TSound SoundOf(TGameEvent::TKind kind) {
    switch (kind) {
    case TGameEvent::Popped:
        return TSound::Pop;
    case TGameEvent::Lost:
        return TSound::Lost;
    case TGameEvent::Ended:
        return TSound::End;
    }
    return TSound::Pop;
}

// Mono, signed 16-bit, at SoundRate; what PulseAudio and Web Audio both take unchanged.
inline constexpr int SoundRate = 44100;

// The file stem the desktop's resource and the build use for a sound.
const char* SoundName(TSound sound);
std::vector<std::int16_t> SoundSamples(TSound sound);
// The samples as a RIFF WAVE file, for players that take files.
std::vector<std::uint8_t> SoundWav(TSound sound);

} // namespace awacam
