/*
 * Turns a camera health reading into text: HealthReport puts the hint's name from HealthHintName,
 * the threshold it is given and the measured figures on one line.
 */
#include "health_report.h"

#include <cstdio>

namespace awacam {

const char* HealthHintName(THealthHint hint) {
    switch (hint) {
    case THealthHint::None:
        return "none";
    case THealthHint::Dark:
        return "dark";
    case THealthHint::Covered:
        return "covered";
    case THealthHint::Noisy:
        return "noisy";
    case THealthHint::BigChange:
        return "big-change";
    case THealthHint::TooNoisy:
        return "too-noisy";
    case THealthHint::BigChangePopped:
        return "big-change-popped";
    }
    // Reached only by a value that matches no case above, so callers get a printable name even
    // then.
    return "none";
}

std::string HealthReport(const TCameraHealth& health, int threshold) {
    const THealthFigures& f = health.Figures();
    char line[256];
    // Bounded by the buffer: text past 255 characters is cut, and the result still ends in a null.
    std::snprintf(line, sizeof line,
                  "health: %s offer %d | threshold %d brightness %d spread %d marked %d/1000 "
                  "changed %d/1000 still %d/1000 noise %d false-pops %d/min suggested %d",
                  HealthHintName(health.Hint()), health.Offer(), threshold, f.Brightness, f.Spread,
                  f.Marked, f.Changed, f.Still, f.Noise, f.FalsePops, f.Suggested);
    return line;
}

} // namespace awacam
