#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The names of a level's difficulty byte (1, 2 or 3), one for both programs: the game's
// objectives page says "<name> Difficulty (...)", and the launcher's score reports name
// the difficulty with the same word.
namespace difficulty_names {

struct Row {
    std::string_view name;            // the launcher's reports
    std::string_view objectivesText;  // the game's objectives page
};

inline constexpr std::array<Row, 3> kRows = {{
    {"Normal", "Normal Difficulty (I'm too Green to Die)"},
    {"Hard", "Hard Difficulty (Prepare to Meet Your Maker)"},
    {"Wumpin' Heck", "Wumpin' Heck Difficulty (You gotta be kidding)"},
}};

// The row of a difficulty byte; null for a byte that names none.
constexpr const Row* Find(uint8_t difficulty)
{
    return difficulty >= 1 && difficulty <= kRows.size() ? &kRows[difficulty - 1] : nullptr;
}

}  // namespace difficulty_names
