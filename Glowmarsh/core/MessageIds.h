/*
 * Fixes the number ranges that tell one class's messages from another's. An id is a base plus an
 * offset: 11009 is offset 9 from 11000, which MessageBlock reads as a turn. GameObjectManager
 * picks a route from the whole id, then uses the message text to find the object. The bases rise
 * through the list, and the distance to the next one is the room a block has. An id inside two
 * blocks would mean something to both classes.
 */
#pragma once
#include <cstdint>

// Message ids. Every class owns a block starting at its base id B (its "on" id);
// the ids of the common scheme are offsets from B (MessageBlock). Two ids mean the
// same to every object.
namespace MessageIds {

// When the manager delivers an on id by its Base route, it also broadcasts this id to every listed
// object, the addressee included.
constexpr int32_t kReset = 10000;      // every object: the same as its B+1 (off)
constexpr int32_t kBroadcast = 10001;  // every object: consumed; the bomb's blast notice

// Block bases, grouped as the router knows them.
constexpr int32_t kHero = 10300;
// Bases 50 apart leave offsets 0 to 49: a move-to at offset 40 is 10540, still below the next
// base, 10550.
constexpr int32_t kGeneralWumpet = 10500;
constexpr int32_t kLackeyWumpet = 10550;
constexpr int32_t kYaamanWumpet = 10600;
constexpr int32_t kGreenWumpet = 10650;

constexpr int32_t kPathCurve = 11000;
constexpr int32_t kPathDecline = 11060;
constexpr int32_t kPathDeadEnd = 11090;
constexpr int32_t kPathBrokenEntry = 11120;
constexpr int32_t kPathFourIntersection = 11180;
constexpr int32_t kPathPlankBreak = 11240;
constexpr int32_t kPrison = 11270;
constexpr int32_t kPathStraight = 11420;
constexpr int32_t kPathTIntersection = 11570;
constexpr int32_t kPathSlopeStart = 11630;
constexpr int32_t kPathSlope = 11660;
constexpr int32_t kPathSlopeEnd = 11690;
constexpr int32_t kPathLevelStart = 11800;
constexpr int32_t kPathLevelEnd = 11820;

constexpr int32_t kBatAttack = 13000;
constexpr int32_t kBlackPowderBomb = 13050;
constexpr int32_t kCavernCrossbow = 13150;
constexpr int32_t kFireObstacle = 13200;
constexpr int32_t kRockDodgeSlope = 13550;
constexpr int32_t kRockStompObstacle = 13600;
constexpr int32_t kRotatingWalkway = 13650;
constexpr int32_t kSpikesObstacle = 13850;
constexpr int32_t kHoverFireObstacle = 13900;
constexpr int32_t kHoverHammerObstacle = 13930;
constexpr int32_t kHoverRockStompObstacle = 13950;
constexpr int32_t kHoverSpikesObstacle = 13970;  // the router gives it no base of its own

constexpr int32_t kBrickBreakdown = 14000;
constexpr int32_t kHammerPuzzle = 14050;
constexpr int32_t kMovePuzzle = 14150;
constexpr int32_t kPairingGame = 14200;
constexpr int32_t kSequenceGame = 14300;
constexpr int32_t kTeleporter = 14450;

constexpr int32_t kSwitchLever = 15000;
constexpr int32_t kSwitchButton = 15050;
constexpr int32_t kHelpKiosk = 15100;
constexpr int32_t kJumpPlatformRound = 15150;
// Only 25 ids lie before the next base, so the last offset here can be at most 24, against 49 for
// the round platform.
constexpr int32_t kJumpPlatformSquare = 15200;
constexpr int32_t kJumpPlatformRectangle = 15225;
constexpr int32_t kJumpPlatformFan = 15250;
constexpr int32_t kHealthPowerUp = 15300;
constexpr int32_t kTimePowerUp = 15450;
constexpr int32_t kPointsPowerUp = 15500;

// Rock bases step by 500, and each large one is its small counterpart plus 5000. HeroState also
// uses numbers from 20000, but as state codes for SetState.
constexpr int32_t kSceneryRockSmlEnd = 20000;
constexpr int32_t kSceneryRockSmlL = 20500;
constexpr int32_t kSceneryRockSmlDS = 21000;
constexpr int32_t kSceneryRockSmlSS = 21500;
constexpr int32_t kSceneryRockSmlCurve = 22000;
constexpr int32_t kSceneryRockSmlLCurve = 22500;
constexpr int32_t kSceneryRockSmlCurveInner = 23000;
constexpr int32_t kSceneryRockSmlLCurveInner = 23500;
constexpr int32_t kSceneryRockLrgEnd = 25000;
constexpr int32_t kSceneryRockLrgL = 25500;
constexpr int32_t kSceneryRockLrgDS = 26000;
constexpr int32_t kSceneryRockLrgSS = 26500;
constexpr int32_t kSceneryRockLrgCurve = 27000;
constexpr int32_t kSceneryRockLrgLCurve = 27500;
constexpr int32_t kSceneryRockLrgCurveInner = 28000;
constexpr int32_t kSceneryRockLrgLCurveInner = 28500;

// Ids from here up exceed 32767, so a signed 16-bit field cannot hold them.
constexpr int32_t kOapCap = 45000;
constexpr int32_t kOapCurve = 45020;
constexpr int32_t kOapEdging = 45040;
constexpr int32_t kOapEntry = 45060;
constexpr int32_t kOapMain = 45100;
constexpr int32_t kOapWiden = 45120;
constexpr int32_t kSceneryBench = 45140;
constexpr int32_t kSceneryBox = 45160;
constexpr int32_t kScenerySpike = 45180;
constexpr int32_t kSceneryTree = 45200;
constexpr int32_t kBoomGate = 45220;

constexpr int32_t kMessageTrigger = 60000;
constexpr int32_t kHelpMessageTrigger = 60100;
// The next base is 200 ids away, the widest gap among these triggers.
constexpr int32_t kCineCamera = 60150;
constexpr int32_t kSoundTrigger = 60350;
constexpr int32_t kCheckpoint = 60400;
constexpr int32_t kMessageBroadcaster = 60450;
constexpr int32_t kActivationZone = 60500;
constexpr int32_t kLevelExitTrigger = 60550;

}  // namespace MessageIds
