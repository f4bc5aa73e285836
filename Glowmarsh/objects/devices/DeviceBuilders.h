#pragma once
#include <cstdint>
#include <memory>

class GameObject;
struct LevelBuildContext;
struct BombRecord;
struct CrossbowRecord;
struct HeadRecord;
struct JumpFanRecord;
struct JumpRectangleRecord;
struct JumpRoundRecord;
struct JumpSquareRecord;
struct PrisonRecord;
struct SwitchRecord;
struct ValueRecord;

// The builders of the devices: the record's conversions, then the setters in the
// loader's order, Load, the position (plus the caller's offset) and the heading.
std::unique_ptr<GameObject> BuildPrison(const PrisonRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildSwitchButton(const SwitchRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildSwitchLever(const SwitchRecord& record, const LevelBuildContext& context);
// The power-ups, one family: the health power-up has the Head alone, the points and
// time power-ups a value after it.
std::unique_ptr<GameObject> BuildHealthPowerUp(int32_t typeId, const HeadRecord& record,
                                               const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildValuePowerUp(int32_t typeId, const ValueRecord& record,
                                              const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildBoomGate(const HeadRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildBlackPowderBomb(const BombRecord& record, const LevelBuildContext& context);
// The crossbow keeps 15 spears for a shot count of 0 and a reload of 4 s for a time of
// 0 or less; any state is stored.
std::unique_ptr<GameObject> BuildCavernCrossbow(const CrossbowRecord& record, const LevelBuildContext& context);
// The jump platforms: a record's speeds, limits, amplitude, path and period as they
// are; a path mode or a period the platform cannot move by is said in the log and
// the platform keeps its own.
std::unique_ptr<GameObject> BuildJumpPlatformRound(const JumpRoundRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildJumpPlatformSquare(const JumpSquareRecord& record, const LevelBuildContext& context);
std::unique_ptr<GameObject> BuildJumpPlatformRectangle(const JumpRectangleRecord& record,
                                                       const LevelBuildContext& context);
// The fan's record holds its spin rate and five values no fan reads.
std::unique_ptr<GameObject> BuildJumpPlatformFan(const JumpFanRecord& record, const LevelBuildContext& context);
// The teleporter learns its manager from the router; its record's state is not used.
std::unique_ptr<GameObject> BuildTeleporter(const HeadRecord& record, const LevelBuildContext& context);
