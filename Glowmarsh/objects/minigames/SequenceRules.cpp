/*
 * Keeps the sequence game's settings as constant rows and hands them out: the rules as a copy, by
 * level or for a new game, and a grade's look by reference. GradeAt compares an icon's x with the
 * windows of the rules it is called on, and its grade can then be passed to Look. Both steps lean
 * on the order of SequenceGrade, so windows, looks and enumerators must change together.
 */
#include "Glowmarsh/objects/minigames/SequenceRules.h"

#include "Glowmarsh/objects/minigames/DifficultyRows.h"

namespace {

using Icons = EnabledIcons;
// Per code: Up Down Right Left UpRight DownRight DownLeft UpLeft Smiley Unhappy Doom Blank.
constexpr Icons kArrowsOnly{true, true, true, true, false, false, false, false, false, false, false, true};
// Doom comes in together with the two faces; the diagonals, codes 4 to 7, stay off until level 3.
constexpr Icons kWithFaces{true, true, true, true, false, false, false, false, true, true, true, true};
constexpr Icons kEveryIcon{true, true, true, true, true, true, true, true, true, true, true, true};
constexpr Icons kFirstBuilt{true, true, true, true, false, false, false, false, true, false, true, true};

constexpr SequenceGradeLook kLooks[kSequenceGradeCount] = {
    {0.0f, 1.0f, 0.0f, 1.0f, 4.0f, "PerfectHit"},
    {0.75f, 1.0f, 0.0f, 1.0f, 2.0f, "ExcellentHit"},
    {1.0f, 1.0f, 0.0f, 1.0f, 2.0f, "GoodHit"},
    {1.0f, 0.5f, 0.0f, 1.0f, 2.0f, "BadHit"},
    {1.0f, 0.0f, 0.0f, 1.0f, 4.0f, "NoHit"},
    {1.0f, 0.0f, 0.0f, 1.0f, 4.0f, "DoomHit"},
};

// Levels 1, 2 and 3.
constexpr SequenceRules kLevelRules[] = {
    {.enabled = kArrowsOnly,
     .windows = {{{395, 405}, {390, 410}, {385, 415}, {380, 420}}},
     .speed = 50.0f,
     .spacing = 80.0f,
     .speedFactorRate = 0.0f,
     .fallAcceleration = 0.0f,
     .gaugeChanges = {2.0f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f}},
    {.enabled = kWithFaces,
     .windows = {{{397, 403}, {393, 407}, {388, 412}, {382, 418}}},
     .speed = 100.0f,
     .spacing = 66.0f,
     .speedFactorRate = 0.0035f,
     .fallAcceleration = 0.0001f,
     .gaugeChanges = {1.6f, 1.2f, 0.8f, 0.4f, -1.0f, -2.0f}},
    {.enabled = kEveryIcon,
     .windows = {{{398, 402}, {396, 404}, {392, 408}, {384, 416}}},
     .speed = 100.0f,
     .spacing = std::nullopt,  // the spacing stays as it is
     .speedFactorRate = 0.0075f,
     .fallAcceleration = 0.000125f,
     .gaugeChanges = {1.5f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f}},
};

// Has level 3's windows but a spacing of its own, as there is no earlier one to keep.
constexpr SequenceRules kConstructionRules{
    .enabled = kFirstBuilt,
    .windows = {{{398, 402}, {396, 404}, {392, 408}, {384, 416}}},
    .speed = 100.0f,
    .spacing = 58.0f,
    .speedFactorRate = 0.01f,
    .fallAcceleration = 0.00025f,
    .gaugeChanges = {2.0f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f},
};

}  // namespace

std::optional<SequenceRules> SequenceRules::ForLevel(int level)
{
    return DifficultyRow(kLevelRules, level);
}

SequenceRules SequenceRules::AtConstruction()
{
    return kConstructionRules;
}

// The index is not checked, so the grade must be one of the six enumerators.
const SequenceGradeLook& SequenceRules::Look(SequenceGrade grade)
{
    return kLooks[static_cast<size_t>(grade)];
}

std::optional<SequenceGrade> SequenceRules::GradeAt(float x) const
{
    // The windows nest, so the search runs from the narrowest: at level 2 an x of 405 lies in the
    // last three, and the first of those, 393 to 407, makes it Excellent.
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].Holds(x))
            return static_cast<SequenceGrade>(i);
    if (outer.Holds(x))
        return SequenceGrade::No;
    return std::nullopt;
}
