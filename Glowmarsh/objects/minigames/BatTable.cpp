/*
 * Keeps one fixed row of bat-attack numbers for each of three difficulties and hands out
 * references to them.
 */
#include "Glowmarsh/objects/minigames/BatTable.h"

#include <algorithm>

namespace {

constexpr std::array<float, BatRow::kMaxBats> Every2500()
{
    std::array<float, BatRow::kMaxBats> delays{};
    for (size_t i = 0; i < delays.size(); ++i)
        delays[i] = 2500.0f * static_cast<float>(i + 1);
    return delays;
}

// Delays a row leaves out are zero; Arm reads only the first `bats` of them.
constexpr BatRow kBatRows[] = {
    {5, 0.4125f, 10.0f, 2.5f, 99, {1000, 3000, 5000, 8000, 11000}},
    {10, 0.825f, 25.0f, 1.75f, 20, {1000, 2000, 4000, 7000, 9000, 11000, 13000, 15000, 17000, 19000}},
    {20, 1.0f, 50.0f, 1.25f, 25, Every2500()},
};

}  // namespace

const BatRow& BatTable::ForDifficulty(int difficulty)
{
    return kBatRows[std::clamp(difficulty, 1, 3) - 1];
}
