#pragma once

#include <cstdint>

namespace awacam {

// The process-wide pseudo-random generator.
int Random(int n);                 // uniform in 0 .. n-1 (0 when n <= 0)
void Randomize();                  // re-seed from the clock
void RandSeed(std::uint32_t seed); // fixed seed, for repeatable runs

} // namespace awacam
