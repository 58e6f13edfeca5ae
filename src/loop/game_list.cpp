/*
 * Holds the games in one constant table; the index FindGame returns is a position in the span
 * GameList gives, so both follow the table's order.
 */
#include "game_list.h"

#include <array>

#include "awa.h"
#include "flow.h"

namespace awacam {

namespace {

constexpr std::array Games{
    TGameEntry{"pop", "B_Go", '1', &TAwa::Start},
    TGameEntry{"float", "B_Go2", '2', &TFlow::Start},
};

} // namespace

std::span<const TGameEntry> GameList() {
    return Games;
}

std::optional<std::size_t> FindGame(std::string_view id) {
    for (std::size_t i = 0; i < Games.size(); ++i)
        if (Games[i].Id == id)
            return i;
    return std::nullopt;
}

} // namespace awacam
