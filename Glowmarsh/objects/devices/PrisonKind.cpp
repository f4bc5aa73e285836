#include "Glowmarsh/objects/devices/PrisonKind.h"

#include <algorithm>
#include <iterator>

namespace {

using Act = WalkOutStep::Act;

constexpr WalkOutStep kOneWalkOut[] = {
    {0, 1, Act::Attention},
    {1250, 1, Act::Turn, 180},
    {1750, 1, Act::Walk, 0, 4},
    {5500, 1, Act::Wave},
    {8000, 1, Act::Idle},
};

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

constexpr std::array<PrisonerPlace, 5> kOnePlace{{{0, 0, 180, 0}}};
constexpr std::array<PrisonerPlace, 5> kCrusherPlaces{
    {{-0.15f, 1.5f, 190, 0.03f}, {0.5f, 0, 150, 0.02f}, {-0.66f, -1.5f, 340, 0.01f}}};
constexpr std::array<PrisonerPlace, 5> kBladePlaces{
    {{-0.15f, 1.5f, 190, 0.03f}, {2.0f, 0, 150, 0.02f}, {-1.95f, -1.5f, 340, 0.01f}}};
constexpr std::array<PrisonerPlace, 5> kMainPlaces{{{-0.15f, 3.0f, 190, 0.03f},
                                                     {2.0f, 1.5f, 150, 0.025f},
                                                     {-2.25f, 0.9f, 295, 0.02f},
                                                     {-1.65f, -1.5f, 260, 0.015f},
                                                     {1.95f, -1.5f, 440, 0.01f}}};

const PrisonKind kKinds[] = {
    {1, 1, 6.25f,
     &DeviceContent::kSpikeCage, 15, 15,
     DeviceContent::kSpikeGateSoundFile,
     "Prison11SpikesFall", DeviceContent::kSpikeTrapSoundFile,
     true, {0.0f, 3.075f, 1.5f}, kOnePlace, 4000, kOneWalkOut},
    {2, 1, 6.25f,
     &DeviceContent::kSpikeCage2, 15, 15,
     DeviceContent::kSpikeGate2SoundFile,
     "Prison11SpikesFall", DeviceContent::kSpikeTrap2SoundFile,
     true, {0.35f, 4.13f, 1.45f}, kOnePlace, 4000, kOneWalkOut},
    {11, 3, 9.25f,
     &DeviceContent::kCrusherCage, 30, 20,
     DeviceContent::kCrusherGateSoundFile,
     "PrisonCrush", DeviceContent::kCrusherTrapSoundFile,
     true, {-2.811f, 1.15f, 3.61f}, kCrusherPlaces, 0, kCrusherWalkOut},
    {12, 3, 9.25f,
     &DeviceContent::kBladeCage, 4, 15,
     DeviceContent::kBladeGateSoundFile,
     "PrisonCrush", DeviceContent::kBladeTrapSoundFile,
     true, {2.55f, 1.15f, 3.61f}, kBladePlaces, 0, kBladeWalkOut},
    {21, 5, 9.25f,
     &DeviceContent::kMainCage, 0, 0,
     DeviceContent::kMainGateSoundFile,
     {}, {},
     false, {}, kMainPlaces, 0, kMainWalkOut},
};

}  // namespace

const PrisonKind* PrisonKinds::Find(uint8_t kind)
{
    const auto found = std::find_if(std::begin(kKinds), std::end(kKinds),
                                    [kind](const PrisonKind& row) { return row.kind == kind; });
    return found == std::end(kKinds) ? nullptr : found;
}
