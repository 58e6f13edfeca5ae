#include "random.h"

#include <chrono>
#include <optional>
#include <random>

namespace awacam {

namespace {

std::mt19937& Generator() {
    static std::mt19937 gen{std::mt19937::default_seed};
    return gen;
}

std::optional<std::uint32_t>& FixedSeed() {
    static std::optional<std::uint32_t> seed;
    return seed;
}

std::uint32_t Next() {
    return static_cast<std::uint32_t>(Generator()());
}

} // namespace

// mt19937's output is fixed by the standard but the standard distributions are not, so the
// mapping to 0 .. n-1 is our own: multiply and keep the high word, rejecting the few low
// words that would make some results more likely than others.
int Random(int n) {
    if (n <= 0)
        return 0;
    const auto range = static_cast<std::uint32_t>(n);
    std::uint64_t m = std::uint64_t{Next()} * range;
    if (static_cast<std::uint32_t>(m) < range) {
        const std::uint32_t floor = (0u - range) % range; // 2^32 mod range
        while (static_cast<std::uint32_t>(m) < floor)
            m = std::uint64_t{Next()} * range;
    }
    return static_cast<int>(m >> 32);
}

void Randomize() {
    if (FixedSeed()) {
        Generator().seed(*FixedSeed());
        return;
    }
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Fold the high half in so every bit of the clock reading counts.
    const auto t = static_cast<std::uint64_t>(ticks);
    Generator().seed(static_cast<std::uint32_t>(t ^ (t >> 32)));
}

void RandSeed(std::uint32_t seed) {
    Generator().seed(seed);
}

void FixRandomizeSeed(std::optional<std::uint32_t> seed) {
    FixedSeed() = seed;
}

} // namespace awacam
