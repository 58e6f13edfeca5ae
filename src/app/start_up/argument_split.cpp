/*
 * Marks which arguments are ours, hands the rest to Qt, and afterwards rebuilds the list without
 * those Qt removed. Remaining must therefore be called after QApplication is built on QtArgc and
 * QtArgv, whose storage must outlive it.
 */
#include "argument_split.h"

#include <algorithm>

#include "command_line.h"

namespace awacam {

TArgumentSplit::TArgumentSplit(int argc, char** argv)
    : FAll(argv, argv + argc), FOurs(FAll.size(), false) {
    const std::vector<std::string> all = All();
    for (std::size_t i = 1; i < all.size();) {
        // Past "--" nothing is an option, Qt's included.
        if (all[i] == "--") {
            std::fill(FOurs.begin() + static_cast<std::ptrdiff_t>(i), FOurs.end(), true);
            break;
        }
        // For "awacam --fps 30 -reverse", i = 1 has span 2, so "--fps" and "30" are ours and
        // "-reverse" goes to Qt.
        const std::size_t span = ValueOptionSpan(all, i);
        if (span == 0) {
            ++i;
            continue;
        }
        std::fill_n(FOurs.begin() + static_cast<std::ptrdiff_t>(i), span, true);
        i += span;
    }
    for (std::size_t i = 0; i < FAll.size(); ++i) {
        if (i == 0 || !FOurs[i])
            FQt.push_back(FAll[i]);
    }
    FQtArgc = static_cast<int>(FQt.size());
    // Added after the count, which leaves it out.
    FQt.push_back(nullptr);
}

std::vector<std::string> TArgumentSplit::All() const {
    return {FAll.begin(), FAll.end()};
}

std::vector<std::string> TArgumentSplit::Remaining() const {
    // Qt removes what it takes and keeps the rest, the same strings, in their order.
    const auto left = FQt.begin() + 1;
    const auto leftEnd = FQt.begin() + FQtArgc;
    std::vector<std::string> remaining;
    for (std::size_t i = 0; i < FAll.size(); ++i) {
        // Compares pointers, not text, so equal arguments are told apart.
        if (i == 0 || FOurs[i] || std::find(left, leftEnd, FAll[i]) != leftEnd)
            remaining.emplace_back(FAll[i]);
    }
    return remaining;
}

} // namespace awacam
