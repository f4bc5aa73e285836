/*
 * Holds the fixed list of type ids a level file may contain, each with its class name and body
 * layout, and answers questions about it. All hands out the whole list and Find a single row; both
 * refer straight into the one constant array, so nothing is copied and the results stay valid for
 * the whole run.
 */
#include "Glowmarsh/level/LevelTypeTable.h"

#include <algorithm>
#include <iterator>

namespace {

using L = RecordLayout;

// Each id stands once, in rising order. The order is for the reader only, since Find scans from
// the top, but the ids must stay unique: a second row with the same id would never be found. The
// layout has to fit the bytes the file holds for that id, not the look of the class: 1502 is
// SpikeProp between HeadOnly neighbours because of its two extra values.
constexpr LevelTypeInfo kTypes[] = {
    {900, "MessageTrigger", L::Trigger},
    {902, "HelpMessageTrigger", L::Trigger},
    {903, "CineCamera", L::CineCamera},
    {907, "SoundTrigger", L::Trigger},
    {908, "Checkpoint", L::Trigger},
    {909, "MessageBroadcaster", L::Broadcaster},
    {910, "ActivationZone", L::Trigger},
    {911, "LevelExitTrigger", L::LevelExit},
    {951, "Hero", L::HeadOnly},
    {952, "GeneralWumpet", L::HeadOnly},
    {953, "LackeyWumpet", L::HeadOnly},
    {954, "YaamanWumpet", L::HeadOnly},
    {955, "GreenWumpet", L::HeadOnly},
    {1001, "PathCurve", L::Piece},
    {1003, "PathDecline", L::Piece},
    {1004, "PathDeadEnd", L::Piece},
    {1005, "PathBrokenEntry", L::Piece},
    {1007, "PathFourIntersection", L::Piece},
    {1009, "PathPlankBreak", L::Piece},
    {1010, "Prison", L::Prison},
    {1015, "PathStraight", L::Piece},
    {1020, "PathTIntersection", L::Piece},
    {1022, "OapCap", L::Piece},
    {1023, "OapCurve", L::Piece},
    {1024, "OapEdging", L::Piece},
    {1025, "OapEntry", L::Piece},
    {1027, "OapMain", L::Piece},
    {1028, "OapWiden", L::Piece},
    {1032, "PathSlopeStart", L::Piece},
    {1033, "PathSlope", L::Piece},
    {1034, "PathSlopeEnd", L::Piece},
    {1035, "PathLevelStart", L::Piece},
    {1036, "PathLevelEnd", L::Piece},
    {1041, "BatAttack", L::BatAttack},
    {1042, "BlackPowderBomb", L::Bomb},
    {1044, "CavernCrossbow", L::Crossbow},
    {1045, "FireObstacle", L::Fire},
    {1049, "RockDodgeSlope", L::RockDodge},
    {1050, "RockStompObstacle", L::RockStomp},
    {1051, "RotatingWalkway", L::RotatingWalkway},
    {1052, "SpikesObstacle", L::Spikes},
    {1058, "HoverFireObstacle", L::HoverFire},
    {1059, "HoverHammerObstacle", L::Hover},
    {1060, "HoverRockStompObstacle", L::Hover},
    {1061, "HoverSpikesObstacle", L::Hover},
    {1071, "BrickBreakdown", L::Puzzle},
    {1072, "HammerPuzzle", L::Puzzle},
    {1073, "MovePuzzle", L::Puzzle},
    {1075, "PairingGame", L::Puzzle},
    {1077, "SequenceGame", L::Puzzle},
    {1080, "Teleporter", L::HeadOnly},
    {1090, "SwitchLever", L::Switch},
    {1091, "SwitchButton", L::Switch},
    {1092, "HelpKiosk", L::HelpKiosk},
    {1093, "JumpPlatformRound", L::JumpRound},
    {1094, "JumpPlatformSquare", L::JumpSquare},
    {1095, "JumpPlatformRectangle", L::JumpRectangle},
    {1096, "JumpPlatformFan", L::JumpFan},
    {1097, "HealthPowerUp", L::HeadOnly},
    {1100, "TimePowerUp", L::Value},
    {1101, "PointsPowerUp", L::Value},
    {1103, "BoomGate", L::HeadOnly},
    {1150, "SceneryRockSmlEnd", L::Rock},
    {1170, "SceneryRockSmlL", L::Rock},
    {1190, "SceneryRockSmlDS", L::Rock},
    {1210, "SceneryRockSmlSS", L::Rock},
    {1230, "SceneryRockSmlCurve", L::Rock},
    {1250, "SceneryRockSmlLCurve", L::Rock},
    {1270, "SceneryRockSmlCurveInner", L::Rock},
    {1290, "SceneryRockSmlLCurveInner", L::Rock},
    {1350, "SceneryRockLrgEnd", L::Rock},
    {1370, "SceneryRockLrgL", L::Rock},
    {1390, "SceneryRockLrgDS", L::Rock},
    {1410, "SceneryRockLrgSS", L::Rock},
    {1430, "SceneryRockLrgCurve", L::Rock},
    {1450, "SceneryRockLrgLCurve", L::Rock},
    {1470, "SceneryRockLrgCurveInner", L::Rock},
    {1490, "SceneryRockLrgLCurveInner", L::Rock},
    {1500, "SceneryBench", L::HeadOnly},
    {1501, "SceneryBox", L::HeadOnly},
    {1502, "ScenerySpike", L::SpikeProp},
    {1503, "SceneryTree", L::HeadOnly},
};

}  // namespace

// The rows come in table order, which is by rising id.
std::span<const LevelTypeInfo> LevelTypeTable::All()
{
    // The span takes its length from the array type, so an added row is included without a count
    // to update.
    return kTypes;
}

// Callers must test the result before using it. Find(1005) gives the PathBrokenEntry row with the
// Piece layout; Find(1002) falls in a gap between ids and gives null.
const LevelTypeInfo* LevelTypeTable::Find(int32_t typeId)
{
    // A linear scan, which costs at most one comparison per row and needs no sorted table.
    const auto found = std::find_if(std::begin(kTypes), std::end(kTypes),
        [typeId](const LevelTypeInfo& info) { return info.typeId == typeId; });
    // The end iterator points past the last row and must not be read, so it is turned into null.
    // The iterators of a plain array are pointers, which lets a match be returned as it is.
    return found == std::end(kTypes) ? nullptr : found;
}
