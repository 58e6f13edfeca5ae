/*
 * Replaces %1 to %9 in a pattern with the listed values, in one pass that never rescans inserted
 * text.
 */
#include "camera_sentence.h"

#include <vector>

namespace awacam {

std::string FillPattern(const char* pattern, std::initializer_list<std::string> values) {
    const std::vector<std::string> list(values);
    std::string out;
    for (const char* p = pattern; *p != '\0'; ++p) {
        // On the last character p[1] is the terminator, so this read stays inside the string.
        const auto index = static_cast<std::size_t>(p[1] - '1');
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && index < list.size()) {
            out += list[index];
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

} // namespace awacam
