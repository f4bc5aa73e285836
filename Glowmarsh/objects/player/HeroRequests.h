#pragma once
#include <string>

#include "torvStatic/Maths/Vector3.h"

// What the hero's messages ask of it for its next unpaused frame. Each flag is
// served in the order of the members below, then cleared (Hero::ServeRequests).
struct HeroRequests {
    bool reset = false;         // 10000, 10301: normal play, nudges off
    bool radialDamage = false;  // 10001
    Vector3 damageAt;
    float damageRadius = 0.0f;
    float damageMaximum = 0.0f;
    bool scripted = false;      // 10300: scripted control, nudges on
    bool lifeLost = false;      // 10320
    bool pushBack = false;      // 10333
    bool cameraMode1 = false;   // 10345
    bool cameraMode4 = false;   // 10346
    bool cameraMode2 = false;   // 10347
    bool cameraMode3 = false;   // 10348
    bool followDistance = false;  // 10349
    float distance = 0.0f;
    bool points = false;        // 10381
    int32_t pointsAmount = 0;
    bool delayedPoints = false;  // 10367
    int32_t delayedAmount = 0;
    bool exit = false;          // 10394 and the level-exit trigger
    std::string exitCode;
};
