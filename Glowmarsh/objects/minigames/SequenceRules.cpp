#include "Glowmarsh/objects/minigames/SequenceRules.h"

namespace {

using Icons = EnabledIcons;
// Per code: Up Down Right Left UpRight DownRight DownLeft UpLeft Smiley Unhappy Doom Blank.
constexpr Icons kArrowsOnly{true, true, true, true, false, false, false, false, false, false, false, true};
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

}  // namespace

std::optional<SequenceRules> SequenceRules::ForLevel(int level)
{
    SequenceRules rules;
    switch (level) {
    case 1:
        rules.enabled = kArrowsOnly;
        rules.windows = {{{395, 405}, {390, 410}, {385, 415}, {380, 420}}};
        rules.speed = 50.0f;
        rules.spacing = 80.0f;
        rules.gaugeChanges = {2.0f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f};
        return rules;
    case 2:
        rules.enabled = kWithFaces;
        rules.windows = {{{397, 403}, {393, 407}, {388, 412}, {382, 418}}};
        rules.spacing = 66.0f;
        rules.speedFactorRate = 0.0035f;
        rules.fallAcceleration = 0.0001f;
        rules.gaugeChanges = {1.6f, 1.2f, 0.8f, 0.4f, -1.0f, -2.0f};
        return rules;
    case 3:
        rules.enabled = kEveryIcon;
        rules.windows = {{{398, 402}, {396, 404}, {392, 408}, {384, 416}}};
        rules.speedFactorRate = 0.0075f;
        rules.fallAcceleration = 0.000125f;
        rules.gaugeChanges = {1.5f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f};
        return rules;
    default:
        return std::nullopt;
    }
}

SequenceRules SequenceRules::AtConstruction()
{
    SequenceRules rules;
    rules.enabled = kFirstBuilt;
    rules.windows = {{{398, 402}, {396, 404}, {392, 408}, {384, 416}}};
    rules.spacing = 58.0f;
    rules.speedFactorRate = 0.01f;
    rules.fallAcceleration = 0.00025f;
    rules.gaugeChanges = {2.0f, 1.0f, 0.5f, 0.0f, -1.0f, -2.0f};
    return rules;
}

const SequenceGradeLook& SequenceRules::Look(SequenceGrade grade)
{
    return kLooks[static_cast<size_t>(grade)];
}

std::optional<SequenceGrade> SequenceRules::GradeAt(float x) const
{
    for (size_t i = 0; i < windows.size(); ++i)
        if (windows[i].Holds(x))
            return static_cast<SequenceGrade>(i);
    if (outer.Holds(x))
        return SequenceGrade::No;
    return std::nullopt;
}
