/*
 * Finds the builder for a device model by name and runs it. Named tries the cages first, then the
 * button and lever, then a run of single comparisons, and returns nothing when none matches. The
 * cage table joins the content list's file names and frame numbers with a size and a trap kind, so
 * one loop serves all the cages.
 */
#include "tools/mkc3d/DeviceShapes.h"

#include <cstdint>

#include "Base/Content/DeviceContent.h"
#include "tools/mkc3d/BombShapes.h"
#include "tools/mkc3d/BoomGateShapes.h"
#include "tools/mkc3d/CageShapes.h"
#include "tools/mkc3d/DeviceMesh.h"
#include "tools/mkc3d/PlatformShapes.h"
#include "tools/mkc3d/PowerUpShapes.h"
#include "tools/mkc3d/SwitchShapes.h"

namespace {

// Each cage kind's size and trap, by its models in the content list.
enum class Trap : uint8_t { Spikes, Crusher, Blade, None };
// Holds references, so the models and sizes named in the table must outlive it.
struct CageShape {
    const DeviceContent::CageModels& models;
    const CageShapes::Cage& size;
    Trap trap;
};
const CageShape kCageShapes[] = {
    {DeviceContent::kSpikeCage, CageShapes::kSmall, Trap::Spikes},
    {DeviceContent::kSpikeCage2, CageShapes::kSmall, Trap::Spikes},
    {DeviceContent::kCrusherCage, CageShapes::kLarge, Trap::Crusher},
    {DeviceContent::kBladeCage, CageShapes::kLarge, Trap::Blade},
    {DeviceContent::kMainCage, CageShapes::kMain, Trap::None},
};

// Frames are counted from 0, so a trap whose last frame is 30 is asked for 31 frames. The blade
// takes neither the cage's size nor a kill frame.
std::optional<C3dFile> TrapModel(const CageShape& cage)
{
    const DeviceContent::CageModels& m = cage.models;
    switch (cage.trap) {
    case Trap::Spikes: return CageShapes::FallingSpikes(cage.size, m.trapEndFrame + 1, m.killFrame);
    case Trap::Crusher: return CageShapes::Crusher(cage.size, m.trapEndFrame + 1, m.killFrame);
    case Trap::Blade: return CageShapes::Blade(m.trapEndFrame + 1);
    case Trap::None: break;
    }
    return std::nullopt;
}

std::optional<C3dFile> CageModel(std::string_view name)
{
    using DeviceContent::Stem;
    // The first matching entry wins, so the table's order matters if two cages share a file name.
    for (const CageShape& cage : kCageShapes) {
        const DeviceContent::CageModels& m = cage.models;
        // Having no trap is what marks the main cage, and this selects its base and its gate leaf.
        // A second cage added with Trap::None would get them too.
        const bool main = cage.trap == Trap::None;
        if (name == Stem(m.base.file))
            return DeviceShapes::Static(CageShapes::CageBase(cage.size, main));
        if (name == Stem(m.gate.file))
            return main ? CageShapes::MainGateLeaf() : CageShapes::Gate(cage.size, m.gateEndFrame + 1, m.gateEndFrame);
        // An empty file name means the cage has no such model, so it is passed over before the
        // comparison.
        if (!m.trap.file.empty() && name == Stem(m.trap.file))
            return TrapModel(cage);
        if (!m.spinner.file.empty() && name == Stem(m.spinner.file))
            return CageShapes::Spinner();
    }
    return std::nullopt;
}

std::optional<C3dFile> SwitchModel(std::string_view name)
{
    namespace C = DeviceContent;
    if (name == C::Stem(C::kButtonPost.file))
        return SwitchShapes::ButtonPost();
    if (name == C::Stem(C::kButtonCap.file))
        return SwitchShapes::ButtonCap();
    // Both looks share the same builders, with the flag true for look 1.
    for (const size_t look : {0, 1}) {
        if (name == C::Stem(C::kLeverBases[look].file))
            return SwitchShapes::LeverBase(look == 1);
        if (name == C::Stem(C::kLeverArms[look].file))
            return SwitchShapes::LeverArm(look == 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<C3dFile> DeviceShapes::Named(std::string_view name)
{
    if (std::optional<C3dFile> cage = CageModel(name))
        return cage;
    if (std::optional<C3dFile> device = SwitchModel(name))
        return device;
    namespace C = DeviceContent;
    // From here on the names are compared as they stand, without Stem, so these entries must hold
    // the name in the same form as the caller passes it.
    if (name == C::kHealthCore.file)
        return PowerUpShapes::HealthCore();
    if (name == C::kPointsCore.file)
        return PowerUpShapes::PointsCore();
    if (name == C::kTimeMinutes.file)
        return PowerUpShapes::TimeMinutes();
    if (name == C::kTimeHand.file)
        return PowerUpShapes::TimeHand();
    if (name == C::kCasingFile)
        return PowerUpShapes::Casing();
    if (name == C::kGateStatic.file)
        return BoomGateShapes::GatePosts();
    if (name == C::kGateArm.file)
        return BoomGateShapes::GateArm();
    if (name == C::kBombStatic.file)
        return BombShapes::BombKeg();
    if (name == C::kBombExplode.file)
        return BombShapes::BombBlast();
    if (name == C::kPlatformRound.file)
        return PlatformShapes::PlatformRound();
    if (name == C::kPlatformSquare.file)
        return PlatformShapes::PlatformSquare();
    if (name == C::kPlatformRectangle.file)
        return PlatformShapes::PlatformRectangle();
    if (name == C::kTeleporterPad.file)
        return PlatformShapes::TeleporterPad();
    if (name == C::kPlatformFan.file)
        return PlatformShapes::PlatformFan();
    return std::nullopt;
}
