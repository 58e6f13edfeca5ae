/*
 * Fills %1 to %9 in a pattern from a list, leaving a placeholder that has no value as it stands.
 */
#include "camera_sentence.h"

namespace awacam {

std::string FillPattern(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            out += values[index];
            // Skips the digit; the loop's own step skips the '%'.
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace awacam
