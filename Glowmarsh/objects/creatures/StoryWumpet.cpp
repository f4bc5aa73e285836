/*
 * Turns a level type id into a story character. RowOf finds the id's row in a constant table, and
 * the constructor hands that row to Creature, which takes its behaviour from it. A caller
 * therefore looks the row up first, checks it for null and constructs from it; another character
 * of this kind needs a further row and no new class.
 */
#include "Glowmarsh/objects/creatures/StoryWumpet.h"

#include <algorithm>
#include <iterator>

#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/objects/face/MouthPatch.h"

namespace {

constexpr CreatureTraits kStoryRows[] = {
    {
        .typeId = LevelTypeIds::kGeneralWumpet,
        .fixedName = "GeneralWumpet",
        .onState = 20030,
        .offState = 20031,
        .shadowName = "GeneralWumpetShadow",
        .clearsFlag = false,
        .gestures = GestureOwner::General,
        .mouthFirstCorner = MouthPatch::kGeneralFirstCorner,
    },
    {
        .typeId = LevelTypeIds::kLackeyWumpet,
        .fixedName = "LackeyWumpet",
        .onState = 20035,
        .offState = 20036,
        .shadowName = "LackeyWumpetShadow",
        .viewRadius = 4.0f,
        .gestures = GestureOwner::Lackey,
        .loopKindAtLoad = 1,
    },
    {
        .typeId = LevelTypeIds::kYaamanWumpet,
        .fixedName = "YaamanWumpet",
        .onState = 20040,
        .offState = 20041,
        .shadowName = "YaamanWumpetShadow",
        .whiteModel = false,
        .gestures = GestureOwner::Yaaman,
        .mouthFirstCorner = MouthPatch::kYaamanFirstCorner,
        .breathingAtLoad = 2,
    },
};

}  // namespace

const CreatureTraits* StoryWumpet::RowOf(int32_t typeId)
{
    // The search stops at the first match, so a type id should stand in one row alone. The result
    // points into the static table and stays valid for the whole run.
    const auto found = std::find_if(std::begin(kStoryRows), std::end(kStoryRows),
                                    [typeId](const CreatureTraits& row) { return row.typeId == typeId; });
    return found == std::end(kStoryRows) ? nullptr : &*found;
}

StoryWumpet::StoryWumpet(const CreatureTraits& row) : Creature(row) {}
