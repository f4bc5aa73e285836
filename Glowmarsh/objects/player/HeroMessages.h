#pragma once
#include <cstdint>

#include "Glowmarsh/core/MessageIds.h"

// The hero's message ids, 10300-10395, named by what they do. The texts that carry
// arguments start with the hero's name ("SuperWumpet x y z ms"); the router delivers
// them on that first token. Requests marked "deferred" are served at the start of the
// next unpaused Update, in the order of HeroRequests.
namespace HeroMessage {

constexpr int32_t kBase = MessageIds::kHero;
constexpr int32_t kScriptedControl = kBase + 0;    // deferred: state 20000, nudges on
constexpr int32_t kNormalControl = kBase + 1;      // deferred: state 20001, nudges off
constexpr int32_t kNothing = kBase + 16;           // consumed, no effect
constexpr int32_t kLoseLife = kBase + 20;          // deferred: state 20010
constexpr int32_t kNudgeUp = kBase + 21;
constexpr int32_t kNudgeDown = kBase + 22;
constexpr int32_t kNudgePlusZ = kBase + 23;
constexpr int32_t kNudgeMinusZ = kBase + 24;
constexpr int32_t kNudgeMinusX = kBase + 25;
constexpr int32_t kNudgePlusX = kBase + 26;
constexpr int32_t kTurnQuarterBack = kBase + 27;
constexpr int32_t kTurnQuarter = kBase + 28;
constexpr int32_t kHorizontalStep = kBase + 29;    // the whole text as a number
constexpr int32_t kVerticalStep = kBase + 30;
constexpr int32_t kEnableNudges = kBase + 31;
constexpr int32_t kDisableNudges = kBase + 32;
constexpr int32_t kPushBack = kBase + 33;          // deferred: state 20014
constexpr int32_t kControlsOn = kBase + 34;
constexpr int32_t kControlsOff = kBase + 35;
constexpr int32_t kRestartPoint = kBase + 36;      // name x y z heading
constexpr int32_t kPosition = kBase + 43;          // name x y z
constexpr int32_t kTilt = kBase + 44;              // name pitch tilt-y roll
constexpr int32_t kCameraMode1 = kBase + 45;       // deferred, as the next three
constexpr int32_t kCameraMode4 = kBase + 46;
constexpr int32_t kCameraMode2 = kBase + 47;
constexpr int32_t kCameraMode3 = kBase + 48;
constexpr int32_t kFollowDistance = kBase + 49;    // deferred: name distance
constexpr int32_t kPullLeverPrompt = kBase + 50;   // name target flag text, as the prompts up to kDefusePrompt
constexpr int32_t kToggleLeverPrompt = kBase + 51;
constexpr int32_t kPushButtonPrompt = kBase + 52;
constexpr int32_t kToggleButtonPrompt = kBase + 53;
constexpr int32_t kPromptKind5 = kBase + 54;
constexpr int32_t kPromptKind6 = kBase + 55;
constexpr int32_t kLightFusePrompt = kBase + 56;
constexpr int32_t kDefusePrompt = kBase + 57;
constexpr int32_t kMessageBar = kBase + 58;        // name flag text
constexpr int32_t kRadarGoal = kBase + 60;         // name x y z, as the next two
constexpr int32_t kRadarReward = kBase + 61;
constexpr int32_t kRadarMinion = kBase + 62;
constexpr int32_t kDelayedPoints = kBase + 67;     // deferred: name n
constexpr int32_t kSpendPoints = kBase + 68;       // name n, as the next four
constexpr int32_t kBonusSeconds = kBase + 69;
constexpr int32_t kDeductTime = kBase + 70;
constexpr int32_t kAddLives = kBase + 71;
constexpr int32_t kRemoveLives = kBase + 72;
constexpr int32_t kAddPowerUp3 = kBase + 73;       // any text
constexpr int32_t kRemovePowerUp3 = kBase + 74;
constexpr int32_t kAddPowerUp2 = kBase + 75;       // any text
constexpr int32_t kRemovePowerUp2 = kBase + 76;
constexpr int32_t kAddPowerUp1 = kBase + 77;       // any text
constexpr int32_t kRemovePowerUp1 = kBase + 78;
constexpr int32_t kAddPowerUp4 = kBase + 79;
constexpr int32_t kRemovePowerUp4 = kBase + 80;
constexpr int32_t kPoints = kBase + 81;            // deferred: name n
constexpr int32_t kGlideTo = kBase + 83;           // name x y z ms
constexpr int32_t kTurnTo = kBase + 84;            // name heading ms
constexpr int32_t kWalkTo = kBase + 85;            // name x y z ms
constexpr int32_t kRunTo = kBase + 86;             // name x y z ms
constexpr int32_t kWumpetsFreed = kBase + 92;      // name n
constexpr int32_t kLevelExit = kBase + 94;         // deferred: name code
constexpr int32_t kHideMessage = kBase + 95;

}  // namespace HeroMessage
