#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "game.h"
#include "memo_lines.h"

namespace awacam {

// One game as both front ends offer it.
struct TGameEntry {
    // How the page, the tick's events and the tests name it.
    std::string_view Id;
    // Its start button's objectName; the button's caption and tooltip are the texts of
    // that name.
    std::string_view Button;
    // The key that presses the start button in the full-screen view.
    char Key;
    // The game as its start button makes it; memo: the diagnostic list it may write to.
    std::unique_ptr<TGame> (*Start)(TMemoLines& memo);
};

// Every game, in the order the tick judges and draws them.
std::span<const TGameEntry> GameList();

// The entry of that id.
std::optional<std::size_t> FindGame(std::string_view id);

} // namespace awacam
