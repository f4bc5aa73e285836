/*
 * Builds the dead end from the shared stub traits, changing just the decorations, the cap and the
 * shadow rule.
 */
#include "Glowmarsh/objects/paths/PathDeadEnd.h"

#include "Base/Content/PathContent.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/PathStubs.h"

namespace {

constexpr PathEndCaps::Cap kDeadEndCaps[] = {{"CavPathEndCap", PathEndCaps::End::PlusZ}};

TileTraits DeadEndTraits()
{
    // The shared values come first, so the assignments below replace them and anything not named
    // here stays as PathStubs gives it.
    TileTraits traits = PathStubs::Traits(LevelTypeIds::kPathDeadEnd, PathDeadEnd::kOnState);
    traits.decorations = PathContent::kDeadEnd.decorations;  // variants 1-16; any other has none
    traits.caps = kDeadEndCaps;
    traits.shadowQuadNeedsVisibleHero = true;
    return traits;
}

}  // namespace

PathDeadEnd::PathDeadEnd() : PathTile(DeadEndTraits()) {}
