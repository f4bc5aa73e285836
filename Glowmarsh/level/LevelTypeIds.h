/*
 * Names the numbers that stand for classes in a level file, so that code can compare a record's
 * type id without bare literals. The values belong to the file format: with a changed number,
 * existing files would no longer match the name. LevelTypeTable.cpp and LevelPlacement.cpp write
 * the same numbers out themselves, so a change here must be made there too.
 */
#pragma once
#include <cstdint>

// Level type ids: the record type that selects a class in the level file (920, the
// ambient sound, is made by the game flow and has no record). Each has its row among
// the registered level classes (LevelClassRegistry).
namespace LevelTypeIds {

constexpr int32_t kMessageTrigger = 900;
constexpr int32_t kHelpMessageTrigger = 902;
// Stands among the triggers by number only: its body is a name and a camera file, with no
// position.
constexpr int32_t kCineCamera = 903;
constexpr int32_t kSoundTrigger = 907;
// Takes a box or a sphere (kind 1 or 2) but no timer, as does the activation zone.
constexpr int32_t kCheckpoint = 908;
constexpr int32_t kMessageBroadcaster = 909;
constexpr int32_t kActivationZone = 910;
// Takes kind 1 only, and has its own body with width, height and depth in place of the triggers'
// volume block.
constexpr int32_t kLevelExitTrigger = 911;
// Has no row in LevelTypeTable, so a lookup of 920 gives null just as an unknown id does.
constexpr int32_t kAmbientSound = 920;
constexpr int32_t kHero = 951;
constexpr int32_t kGeneralWumpet = 952;
constexpr int32_t kLackeyWumpet = 953;
constexpr int32_t kYaamanWumpet = 954;
constexpr int32_t kGreenWumpet = 955;

// The ids from here to 1036 share the piece body, except 1010, the prison, which has its own.
constexpr int32_t kPathCurve = 1001;
constexpr int32_t kPathDecline = 1003;
constexpr int32_t kPathDeadEnd = 1004;
// The one piece that stays at its stored position when a file is loaded at an offset.
constexpr int32_t kPathBrokenEntry = 1005;
constexpr int32_t kPathFourIntersection = 1007;
constexpr int32_t kPathPlankBreak = 1009;
constexpr int32_t kPrison = 1010;
constexpr int32_t kPathStraight = 1015;
constexpr int32_t kPathTIntersection = 1020;
constexpr int32_t kOapCap = 1022;
constexpr int32_t kOapCurve = 1023;
constexpr int32_t kOapEdging = 1024;
constexpr int32_t kOapEntry = 1025;
constexpr int32_t kOapMain = 1027;
constexpr int32_t kOapWiden = 1028;
constexpr int32_t kPathSlopeStart = 1032;
constexpr int32_t kPathSlope = 1033;
constexpr int32_t kPathSlopeEnd = 1034;
constexpr int32_t kPathLevelStart = 1035;
constexpr int32_t kPathLevelEnd = 1036;

constexpr int32_t kBatAttack = 1041;
constexpr int32_t kBlackPowderBomb = 1042;
constexpr int32_t kCavernCrossbow = 1044;
constexpr int32_t kFireObstacle = 1045;
constexpr int32_t kRockDodgeSlope = 1049;
constexpr int32_t kRockStompObstacle = 1050;
constexpr int32_t kRotatingWalkway = 1051;
constexpr int32_t kSpikesObstacle = 1052;
constexpr int32_t kHoverFireObstacle = 1058;
constexpr int32_t kHoverHammerObstacle = 1059;
constexpr int32_t kHoverRockStompObstacle = 1060;
constexpr int32_t kHoverSpikesObstacle = 1061;
// The five puzzle ids share one body struct, so the type id, not the struct, tells which of its
// fields have a meaning.
constexpr int32_t kBrickBreakdown = 1071;
constexpr int32_t kHammerPuzzle = 1072;
constexpr int32_t kMovePuzzle = 1073;
constexpr int32_t kPairingGame = 1075;
constexpr int32_t kSequenceGame = 1077;
constexpr int32_t kTeleporter = 1080;
constexpr int32_t kSwitchLever = 1090;
constexpr int32_t kSwitchButton = 1091;
constexpr int32_t kHelpKiosk = 1092;
constexpr int32_t kJumpPlatformRound = 1093;
constexpr int32_t kJumpPlatformSquare = 1094;
constexpr int32_t kJumpPlatformRectangle = 1095;
constexpr int32_t kJumpPlatformFan = 1096;
constexpr int32_t kHealthPowerUp = 1097;
constexpr int32_t kTimePowerUp = 1100;
constexpr int32_t kPointsPowerUp = 1101;
constexpr int32_t kBoomGate = 1103;

// The rock ids go up in steps of 20, and each large rock is 200 above the small one of the same
// shape: 1150 and 1350 are the two ends, 1290 and 1490 the two inner L curves.
constexpr int32_t kSceneryRockSmlEnd = 1150;
constexpr int32_t kSceneryRockSmlL = 1170;
constexpr int32_t kSceneryRockSmlDS = 1190;
constexpr int32_t kSceneryRockSmlSS = 1210;
constexpr int32_t kSceneryRockSmlCurve = 1230;
constexpr int32_t kSceneryRockSmlLCurve = 1250;
constexpr int32_t kSceneryRockSmlCurveInner = 1270;
constexpr int32_t kSceneryRockSmlLCurveInner = 1290;
constexpr int32_t kSceneryRockLrgEnd = 1350;
constexpr int32_t kSceneryRockLrgL = 1370;
constexpr int32_t kSceneryRockLrgDS = 1390;
constexpr int32_t kSceneryRockLrgSS = 1410;
constexpr int32_t kSceneryRockLrgCurve = 1430;
constexpr int32_t kSceneryRockLrgLCurve = 1450;
constexpr int32_t kSceneryRockLrgCurveInner = 1470;
constexpr int32_t kSceneryRockLrgLCurveInner = 1490;
constexpr int32_t kSceneryBench = 1500;
constexpr int32_t kSceneryBox = 1501;
// Unlike its neighbours 1500, 1501 and 1503 it is not a plain head: two extra values lie inside
// the head, before the state.
constexpr int32_t kScenerySpike = 1502;
constexpr int32_t kSceneryTree = 1503;

}  // namespace LevelTypeIds
