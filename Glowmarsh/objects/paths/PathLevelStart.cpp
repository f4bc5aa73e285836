#include "Glowmarsh/objects/paths/PathLevelStart.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/PathStubs.h"

namespace {

// The record has no variant: the piece keeps variant 1, its one decoration.
constexpr TileModelFile kDecoration[] = {{"CavPathLevelStart", "Path_LevelStart_01_ST"}};
constexpr PathEndCaps::Cap kCaps[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ}};

TileTraits StartTraits()
{
    TileTraits traits = PathStubs::Traits(LevelTypeIds::kPathLevelStart, PathLevelStart::kOnState);
    traits.decorations = kDecoration;
    traits.caps = kCaps;
    traits.detailOnlyNear = false;
    return traits;
}

}  // namespace

PathLevelStart::PathLevelStart() : PathTile(StartTraits()) {}
