#pragma once
#include <cstdint>

// Level type ids: the record type that selects a class in the level file. Only the
// ones game-core code names itself are listed here; the loader keeps the full table.
namespace LevelTypeIds {

constexpr int32_t kAmbientSound = 920;
constexpr int32_t kHero = 951;
constexpr int32_t kPrison = 1010;
constexpr int32_t kBlackPowderBomb = 1042;

}  // namespace LevelTypeIds
