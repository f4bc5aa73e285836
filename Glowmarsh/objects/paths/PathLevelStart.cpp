/*
 * Builds the level's start tile from the traits shared by the path stubs, then sets only its
 * decorations, its single cap at the open +z end and its detail setting; PathTile supplies the
 * behaviour.
 */
#include "Glowmarsh/objects/paths/PathLevelStart.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/PathStubs.h"

namespace {

constexpr PathEndCaps::Cap kStartCaps[] = {{"CavPathEndCap1", PathEndCaps::End::PlusZ}};

TileTraits StartTraits()
{
    TileTraits traits = PathStubs::Traits(LevelTypeIds::kPathLevelStart, PathLevelStart::kOnState);
    traits.decorations = PathContent::kLevelStart.decorations;  // no variant: it keeps 1, the arch
    traits.caps = kStartCaps;
    traits.detailOnlyNear = false;
    return traits;
}

}  // namespace

PathLevelStart::PathLevelStart() : PathTile(StartTraits()) {}
