#include "Glowmarsh/objects/paths/PathLevelStart.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/PathStubs.h"

namespace {

// The record has no variant: the piece keeps variant 1, its one decoration.
constexpr TileModelFile kDecoration[] = {{"CavPathLevelStart", "Path_LevelStart_01_ST"}};
constexpr PathEndCaps::Cap kCaps[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ}};

TileTraits StartTraits()
{
    TileTraits traits;
    traits.piece = {LevelTypeIds::kPathLevelStart, PathLevelStart::kOnState, PieceLayout::A, 12.5f, 2.5f};
    traits.baseName = "CavPathEndBase";
    traits.baseFile = "PathEndBase.c3d";
    traits.decorations = kDecoration;
    traits.caps = kCaps;
    traits.outline = PathStubs::Outline();
    traits.fades = false;
    traits.maskWithDecoration = false;
    traits.walls = &PathStubs::Walls();
    traits.shadowTexture = "Shadow";
    traits.shadowNeedsOpaqueHero = false;
    traits.shadowFromRemembered = true;
    traits.detailOnlyNear = false;
    return traits;
}

}  // namespace

PathLevelStart::PathLevelStart() : PathTile(StartTraits()) {}
