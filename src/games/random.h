#pragma once

#include <cstdint>
#include <optional>

namespace awacam {

// The process-wide pseudo-random generator. The numbers follow from the seed alone, the same
// in every build and on every platform.
int Random(int n);                 // uniform in 0 .. n-1 (0 when n <= 0)
void Randomize();                  // re-seed from the clock, or from the fixed seed below
void RandSeed(std::uint32_t seed); // fixed seed, for repeatable runs

// From now on Randomize() seeds with seed instead of the clock (none: the clock again), so
// that runs whose games re-seed at their start repeat exactly.
void FixRandomizeSeed(std::optional<std::uint32_t> seed);

} // namespace awacam
