/*
 * Holds the constant data that sets one cage kind apart from another: where its prisoners stand,
 * the timed script they follow once freed, and the models, speeds and sounds of its trap and gate.
 * Find hands out a pointer into the table, and PrisonPrisoners places and steers its creatures
 * from the row it is given. Each script must stay sorted by time, since RunWalkOut stops at the
 * first step that is not yet due. The rows only refer to the scripts, which live as long as the
 * program does.
 */
#include "Glowmarsh/objects/devices/PrisonKind.h"

#include <algorithm>
#include <iterator>

namespace {

using Act = WalkOutStep::Act;

// For a walk, the slot after the act holds the a coordinate, not an angle. At 1750 ms the prisoner
// heads for (0, 4) in the cage's frame, which for a cage at heading 90 is 4 units along +x from
// its position.
constexpr WalkOutStep kOneWalkOut[] = {
    {0, 1, Act::Attention},
    {1250, 1, Act::Turn, 180},
    {1750, 1, Act::Walk, 0, 4},
    {5500, 1, Act::Wave},
    {8000, 1, Act::Idle},
};

// Walk targets are places in the cage's frame, not distances from the last stop: prisoner 2 goes
// to (0, 3.25) and then to (-1.25, 5). Prisoner 3 ends at (1.25, 5), so the two flank prisoner 1,
// who stands farther out at (0, 6.25).
constexpr WalkOutStep kCrusherWalkOut[] = {
    {0, 1, Act::Attention}, {0, 2, Act::Attention}, {0, 3, Act::Attention},
    {1250, 1, Act::Turn, 180}, {1250, 2, Act::Turn, 190}, {1250, 3, Act::Turn, 173},
    {1750, 1, Act::Walk, 0, 6.25f}, {1750, 2, Act::Walk, 0, 3.25f}, {1750, 3, Act::Walk, 0, 4},
    {3500, 2, Act::Turn, 145},
    {3750, 2, Act::Walk, -1.25f, 5},
    {4750, 3, Act::Turn, 231},
    {5000, 3, Act::Walk, 1.25f, 5},
    {5500, 2, Act::Turn, 180},
    {6250, 3, Act::Turn, 180},
    {7250, 1, Act::Wave}, {7500, 2, Act::Wave}, {7750, 3, Act::Wave},
    {10000, 1, Act::Idle}, {10000, 2, Act::Idle}, {10000, 3, Act::Idle},
};

// The three end on the same spots as in the crusher cage, but prisoner 2 gets there in one walk.
// Prisoner 3 first goes straight ahead from its place, keeping a at -1.95, and only then crosses
// to (1.25, 5).
constexpr WalkOutStep kBladeWalkOut[] = {
    {0, 1, Act::Attention}, {0, 2, Act::Attention}, {0, 3, Act::Attention},
    {1250, 1, Act::Turn, 178}, {1250, 2, Act::Turn, 147}, {1250, 3, Act::Turn, 180},
    {1750, 1, Act::Walk, 0, 6.25f}, {1750, 2, Act::Walk, -1.25f, 5},
    {2250, 3, Act::Walk, -1.95f, 1.5f},
    {3750, 3, Act::Turn, 227},
    {4000, 3, Act::Walk, 1.25f, 5},
    {5750, 2, Act::Turn, 180},
    {7500, 3, Act::Turn, 180},
    {8250, 1, Act::Wave}, {8500, 2, Act::Wave}, {8750, 3, Act::Wave},
    {11000, 1, Act::Idle}, {11000, 2, Act::Idle}, {11000, 3, Act::Idle},
};

constexpr WalkOutStep kMainWalkOut[] = {
    {0, 1, Act::Attention}, {0, 2, Act::Attention}, {0, 3, Act::Attention}, {0, 4, Act::Attention},
    {0, 5, Act::Attention},
    {1250, 1, Act::Turn, 181.5f}, {1250, 2, Act::Turn, 135}, {1250, 3, Act::Turn, 240}, {1250, 4, Act::Turn, 225},
    {1250, 5, Act::Turn, 90},
    {1750, 1, Act::Walk, 0, 9.5f},
    {2250, 2, Act::Walk, 0, 3.5f},
    {3250, 3, Act::Walk, 0, 2.2f},
    {3500, 0, Act::None},
    {3750, 2, Act::Turn, 180}, {3750, 4, Act::Walk, 0, 0.15f},
    {4000, 2, Act::Walk, 0, 5.75f},
    {4750, 3, Act::Turn, 180}, {4750, 4, Act::Turn, 180}, {4750, 5, Act::WalkFlipAt0, 0, 1.5f},
    {5000, 3, Act::Walk, 0, 5.75f}, {5000, 4, Act::Walk, 0, 4.75f},
    {5250, 2, Act::Turn, 157.5f},
    {5500, 2, Act::Walk, -1.25f, 8.25f}, {5500, 5, Act::Turn, 180},
    {5750, 5, Act::Walk, 0, 4.75f},
    {6250, 3, Act::Turn, 202.5f},
    {6500, 3, Act::Walk, 1.25f, 8.25f},
    {7750, 4, Act::TurnAbsoluteAt270, 225},
    {8000, 4, Act::Walk, 1.75f, 6.5f},
    {9250, 5, Act::Turn, 135},
    {9500, 5, Act::Walk, -1.75f, 6.5f},
    {10750, 1, Act::Wave}, {11000, 2, Act::Wave}, {11250, 3, Act::Wave}, {11500, 4, Act::Wave},
    {11750, 5, Act::Wave},
    {15000, 1, Act::Idle}, {15000, 2, Act::Idle}, {15000, 3, Act::Idle}, {15000, 4, Act::Idle},
    {15000, 5, Act::Idle},
};

// Just the heading counts here: Load puts a lone prisoner at the cage's own position, and a shadow
// height of 0 is not applied.
constexpr std::array<PrisonerPlace, 5> kOnePlace{{{0, 0, 180, 0}}};
constexpr std::array<PrisonerPlace, 5> kCrusherPlaces{
    {{-0.15f, 1.5f, 190, 0.03f}, {0.5f, 0, 150, 0.02f}, {-0.66f, -1.5f, 340, 0.01f}}};
constexpr std::array<PrisonerPlace, 5> kBladePlaces{
    {{-0.15f, 1.5f, 190, 0.03f}, {2.0f, 0, 150, 0.02f}, {-1.95f, -1.5f, 340, 0.01f}}};
// Headings are added to the cage's without being reduced, so 440 points the same way as 80.
constexpr std::array<PrisonerPlace, 5> kMainPlaces{{{-0.15f, 3.0f, 190, 0.03f},
                                                     {2.0f, 1.5f, 150, 0.025f},
                                                     {-2.25f, 0.9f, 295, 0.02f},
                                                     {-1.65f, -1.5f, 260, 0.015f},
                                                     {1.95f, -1.5f, 440, 0.01f}}};

// A row's prisoners count decides how many of its five places are read, so it must not exceed 5;
// script steps for a higher prisoner number are skipped.
const PrisonKind kKinds[] = {
    {
        .kind = 1,
        .prisoners = 1,
        .halfSize = 6.25f,
        .models = &DeviceContent::kSpikeCage,
        .trapSpeed = 15,
        .gateSpeed = 15,
        .gateSoundPath = DeviceContent::kSpikeGateSoundFile,
        .trapSoundName = "Prison11SpikesFall",
        .trapSoundPath = DeviceContent::kSpikeTrapSoundFile,
        .hasDigits = true,
        .digitsOffset = {0.0f, 3.075f, 1.5f},
        .places = kOnePlace,
        .walkMs = 4000,
        .walkOut = kOneWalkOut,
    },
    {
        .kind = 2,
        .prisoners = 1,
        .halfSize = 6.25f,
        .models = &DeviceContent::kSpikeCage2,
        .trapSpeed = 15,
        .gateSpeed = 15,
        .gateSoundPath = DeviceContent::kSpikeGate2SoundFile,
        .trapSoundName = "Prison11SpikesFall",
        .trapSoundPath = DeviceContent::kSpikeTrap2SoundFile,
        .hasDigits = true,
        .digitsOffset = {0.35f, 4.13f, 1.45f},
        .places = kOnePlace,
        .walkMs = 4000,
        .walkOut = kOneWalkOut,
    },
    {
        .kind = 11,
        .prisoners = 3,
        .halfSize = 9.25f,
        .models = &DeviceContent::kCrusherCage,
        .trapSpeed = 30,
        .gateSpeed = 20,
        .gateSoundPath = DeviceContent::kCrusherGateSoundFile,
        .trapSoundName = "PrisonCrush",
        .trapSoundPath = DeviceContent::kCrusherTrapSoundFile,
        .hasDigits = true,
        .digitsOffset = {-2.811f, 1.15f, 3.61f},
        .places = kCrusherPlaces,
        .walkMs = 0,
        .walkOut = kCrusherWalkOut,
    },
    {
        .kind = 12,
        .prisoners = 3,
        .halfSize = 9.25f,
        .models = &DeviceContent::kBladeCage,
        .trapSpeed = 4,
        .gateSpeed = 15,
        .gateSoundPath = DeviceContent::kBladeGateSoundFile,
        .trapSoundName = "PrisonCrush",
        .trapSoundPath = DeviceContent::kBladeTrapSoundFile,
        .hasDigits = true,
        .digitsOffset = {2.55f, 1.15f, 3.61f},
        .places = kBladePlaces,
        .walkMs = 0,
        .walkOut = kBladeWalkOut,
    },
    {
        .kind = 21,
        .prisoners = 5,
        .halfSize = 9.25f,
        .models = &DeviceContent::kMainCage,
        .trapSpeed = 0,
        .gateSpeed = 0,
        .gateSoundPath = DeviceContent::kMainGateSoundFile,
        .trapSoundName = {},
        .trapSoundPath = {},
        .hasDigits = false,
        .digitsOffset = {},
        .places = kMainPlaces,
        .walkMs = 0,
        .walkOut = kMainWalkOut,
    },
};

}  // namespace

const PrisonKind* PrisonKinds::Find(uint8_t kind)
{
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [kind](const PrisonKind& row) { return row.kind == kind; });
    // The pointer stays valid for the whole run, so callers may keep it. A kind such as 3 has no
    // row and gives null, which must be checked before the row is passed on by reference.
    return found == std::end(kKinds) ? nullptr : found;
}
