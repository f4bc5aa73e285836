/*
 * Translates a piece's traits into the core's form and fixes the order of unloading.
 */
#include "Glowmarsh/objects/piece/LevelPiece.h"

#include "Glowmarsh/core/GameClassRegistry.h"

namespace {

CoreTraits CoreOf(const PieceTraits& traits)
{
    // Off is always the state after on: 1490 gives 1491.
    const int32_t offState = traits.onState + 1;
    // A start state of 0 means none was given, so the piece starts off.
    return {
        .block = GameClassRegistry::BlockOf(traits.typeId),
        .layout = traits.layout,
        .onState = traits.onState,
        .offState = offState,
        .startState = traits.startState != 0 ? traits.startState : offState,
        .stateCodes = traits.stateCodes,
        .extraState = traits.extraState,
        .moveToName = traits.moveToName,
        .xNudgesMirrored = traits.xNudgesMirrored,
        .nudgesNeedFlag = traits.nudgesNeedOnFlag,
        .horizontalStep = traits.horizontalStep,
        .verticalStep = traits.verticalStep,
    };
}

}  // namespace

LevelPiece::LevelPiece(const PieceTraits& traits) : PieceCore(CoreOf(traits)) {}

void LevelPiece::Unload(const EngineServices& services)
{
    // Comes first so that the hook runs before ReleaseResources is called.
    PreUnload(services);
    ReleaseResources(services);
}
