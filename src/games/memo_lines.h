#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace awacam {

// The diagnostic line list: starts with the single line "Memo1" and keeps the newest
// MaxLines lines, so a long evening of play does not grow memory without bound.
class TMemoLines {
public:
    static constexpr std::size_t MaxLines = 1000;

    TMemoLines();
    void Add(std::string line);
    const std::deque<std::string>& Lines() const { return FLines; }
    // Lines added since creation, including those already dropped; lets a viewer catch up.
    std::uint64_t Added() const { return FAdded; }

private:
    std::deque<std::string> FLines;
    std::uint64_t FAdded = 0;
};

} // namespace awacam
