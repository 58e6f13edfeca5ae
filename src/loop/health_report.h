#pragma once

#include <string>

#include "camera_health.h"

namespace awacam {

// The hint's name as testers read it: "none", "dark", "covered", "noisy", "big-change",
// "too-noisy", "big-change-popped".
const char* HealthHintName(THealthHint hint);

// One line with the hint and the figures behind it, for a tester to see why it came.
std::string HealthReport(const TCameraHealth& health, int threshold);

} // namespace awacam
