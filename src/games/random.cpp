#include "random.h"

#include <chrono>
#include <random>

namespace awacam {

namespace {

std::mt19937& Generator() {
    static std::mt19937 gen{std::mt19937::default_seed};
    return gen;
}

} // namespace

int Random(int n) {
    if (n <= 0)
        return 0;
    std::uniform_int_distribution<int> dist(0, n - 1);
    return dist(Generator());
}

void Randomize() {
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    // Fold the high half in so every bit of the clock reading counts.
    const auto t = static_cast<std::uint64_t>(ticks);
    Generator().seed(static_cast<std::uint32_t>(t ^ (t >> 32)));
}

void RandSeed(std::uint32_t seed) {
    Generator().seed(seed);
}

} // namespace awacam
