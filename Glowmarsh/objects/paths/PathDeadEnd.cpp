#include "Glowmarsh/objects/paths/PathDeadEnd.h"

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/paths/PathStubs.h"

namespace {

// Variants 1-16, all under one model name; any other variant has none.
constexpr TileModelFile kDecorations[] = {
    {"CavPathEnd", "PathStraightMixedEnd_01"},      {"CavPathEnd", "PathStraightMixedEnd_02"},
    {"CavPathEnd", "PathStraightMixedEnd_03"},      {"CavPathEnd", "PathStraightMixedEnd_04"},
    {"CavPathEnd", "PathStraightRockEnd_01"},       {"CavPathEnd", "PathStraightRockEnd_02"},
    {"CavPathEnd", "PathStraightRockEnd_03"},       {"CavPathEnd", "PathStraightRockEnd_04"},
    {"CavPathEnd", "PathStraightSpikesEnd_01"},     {"CavPathEnd", "PathStraightSpikesEnd_02"},
    {"CavPathEnd", "PathStraightSpikesEnd_03"},     {"CavPathEnd", "PathStraightSpikesEnd_04"},
    {"CavPathEnd", "PathStraightStalagmiteEnd_01"}, {"CavPathEnd", "PathStraightStalagmiteEnd_02"},
    {"CavPathEnd", "PathStraightStalagmiteEnd_03"}, {"CavPathEnd", "PathStraightStalagmiteEnd_04"},
};
constexpr PathEndCaps::Cap kCaps[] = {{"CavPathEndCap", PathEndCaps::End::PlusZ}};

TileTraits DeadEndTraits()
{
    TileTraits traits = PathStubs::Traits(LevelTypeIds::kPathDeadEnd, PathDeadEnd::kOnState);
    traits.decorations = kDecorations;
    traits.caps = kCaps;
    traits.shadowQuadNeedsVisibleHero = true;
    return traits;
}

}  // namespace

PathDeadEnd::PathDeadEnd() : PathTile(DeadEndTraits()) {}
