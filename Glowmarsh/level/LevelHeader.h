#pragma once
#include <array>
#include <cstdint>
#include <string>

// The fixed header of a level file (698 bytes) and the object count after it.
struct LevelHeader {
    static constexpr size_t kBytes = 702;  // with the object count
    static constexpr size_t kObjectiveLines = 5;  // objectives 1-3, bonus objective, hint
    static constexpr size_t kPowerUpSlots = 3;

    struct ObjectiveLine {
        uint8_t shown = 0;  // non-zero: shown
        std::string text;
    };

    int32_t firstWord = 0;  // read and ignored
    std::string name;
    int32_t levelTimeSeconds = 0;
    int32_t bonusTimeSeconds = 0;
    int32_t wumpetsToFree = 0;
    std::array<ObjectiveLine, kObjectiveLines> objectives{};
    uint8_t lives = 0;
    std::array<uint8_t, kPowerUpSlots> powerUpCounts{};
    std::string unusedText;  // char[256], kept and never used
    uint8_t unusedFlag = 0;
    std::string unusedText2;  // char[31]
    uint8_t difficulty = 0;  // 1 normal, 2 hard, 3 the hardest
    int32_t objectCount = 0;
};
