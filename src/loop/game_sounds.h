#pragma once

#include <cstdint>
#include <vector>

#include "game.h"

namespace awacam {

// The sounds that answer the games' events. They are made here, once, so that both front
// ends play the same ones, the page through the binding.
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

std::vector<std::int16_t> SoundSamples(TSound sound);

} // namespace awacam
