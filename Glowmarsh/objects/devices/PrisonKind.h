#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "Base/Content/DeviceContent.h"
#include "torvStatic/Maths/Vector3.h"

// Where a held prisoner stands: (a, b) in the cage's frame (a along +x, b along +z at
// heading 0), its heading beside the cage's, and the height of its shadow (0: the
// creature's own).
struct PrisonerPlace {
    float a = 0.0f, b = 0.0f;
    float heading = 0.0f;
    float shadowLift = 0.0f;
};

// One step of the walk-out, for one prisoner: after `afterMs` of the walk-out clock.
struct WalkOutStep {
    enum class Act : uint8_t { Attention, Turn, TurnAbsoluteAt270, Walk, WalkFlipAt0, Wave, Idle, None };
    float afterMs = 0.0f;
    int8_t prisoner = 0;  // 1-5; 0 for a step that does nothing
    Act act = Act::None;
    float angle = 0.0f;   // a turn's heading beside the cage's; the walk's a
    float b = 0.0f;       // the walk's b
};

// What sets one cage kind apart, one row per kind (1, 2, 11, 12, 21) in PrisonKind.cpp:
// its models and their frames (DeviceContent), the speeds they run at, its sounds, its
// prisoners' places, where its digits stand, and the walk-out of its freed prisoners.
struct PrisonKind {
    uint8_t kind = 0;
    int8_t prisoners = 0;
    float halfSize = 6.25f;           // the footprint square's half-size
    const DeviceContent::CageModels* models = nullptr;  // never null in a row
    float trapSpeed = 0.0f;           // key frames a second
    float gateSpeed = 0.0f;           // key frames a second; 0 for the main cage's static gate
    std::string_view gateSoundPath;
    std::string_view trapSoundName;   // empty: no trap sound
    std::string_view trapSoundPath;
    bool hasDigits = false;
    Vector3 digitsOffset;
    std::array<PrisonerPlace, 5> places{};
    float walkMs = 0.0f;              // the walks' duration argument
    std::span<const WalkOutStep> walkOut;

    bool IsSpikeOrCrusher() const { return kind == 1 || kind == 2 || kind == 11; }
    bool IsBladeCage() const { return kind == 12; }
    bool IsMainCage() const { return kind == 21; }
};

namespace PrisonKinds {
// The row of a kind; null for a kind the game has no cage for.
const PrisonKind* Find(uint8_t kind);
}  // namespace PrisonKinds
