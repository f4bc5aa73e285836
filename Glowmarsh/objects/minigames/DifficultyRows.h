#pragma once
#include <cstddef>
#include <optional>

// A mini-game's rules at its difficulties 1 to N, one row each, level 1 first. A level
// the table does not hold (a record's byte out of range) gives none, and the game keeps
// the rules it has.
template <typename Rules, size_t N>
constexpr std::optional<Rules> DifficultyRow(const Rules (&rows)[N], int level)
{
    if (level < 1 || level > static_cast<int>(N))
        return std::nullopt;
    return rows[level - 1];
}
