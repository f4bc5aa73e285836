#pragma once
#include <array>
#include <cstddef>

// The bat attack's numbers by the level's difficulty: how many bats come, how fast,
// how much each one that reaches the crossbow hurts, how close a spear must pass to
// strike one, how many spears the crossbow holds, and when each bat appears after
// mounting (bat i uses the i-th delay).
struct BatRow {
    static constexpr size_t kMaxBats = 20;
    size_t bats;
    float speedFactor;  // of the base speed, 3.5 units a second
    float damage;
    float hitRadius;
    int shots;
    std::array<float, kMaxBats> spawnDelaysMs;
};

class BatTable final {
public:
    static constexpr float kBaseSpeed = 3.5f;
    // The row of difficulty 1, 2 or 3; a difficulty below 1 reads as 1, above 3 as 3.
    static const BatRow& ForDifficulty(int difficulty);
};
