/*
 * Queues text lines, dropping the oldest from the front.
 */
#include "memo_lines.h"

#include <utility>

namespace awacam {

TMemoLines::TMemoLines() {
    // This first line is not counted in FAdded.
    FLines.emplace_back("Memo1");
}

void TMemoLines::Add(std::string line) {
    FLines.push_back(std::move(line));
    ++FAdded;
    while (FLines.size() > MaxLines)
        FLines.pop_front();
}

} // namespace awacam
