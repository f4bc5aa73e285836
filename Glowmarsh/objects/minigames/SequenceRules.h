#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Glowmarsh/objects/minigames/SequenceTable.h"

// How well a press met its icon, best first; No is a press outside every window or an
// icon let pass, Doom any control while a doom icon is in its window.
enum class SequenceGrade : uint8_t { Perfect, Excellent, Good, Bad, No, Doom };
constexpr size_t kSequenceGradeCount = 6;

// What a grade shows and does: the icon's outline, the bat's move on the gauge, the
// sound (a sample of the game) it plays.
struct SequenceGradeLook {
    float r, g, b, a;
    float thicknessFactor;  // the outline's width at an 800-wide screen
    std::string_view sound;
};

// A window of screen x in which a press takes a grade, both ends inclusive.
struct HitWindow {
    float low;
    float high;
    bool Holds(float x) const { return low <= x && x <= high; }
};

// The sequence game's rules at one difficulty: which icons it plays, the windows about
// the hit zone at x = 400, the icons' speed and spacing, how the speed grows and the bat
// falls by itself, and each grade's move of the bat.
struct SequenceRules {
    static constexpr float kHitZoneX = 400.0f;
    static constexpr HitWindow kDoomWindow{368.0f, 432.0f};

    EnabledIcons enabled{};
    std::array<HitWindow, 4> windows{};  // Perfect, Excellent, Good, Bad
    HitWindow outer{375.0f, 425.0f};     // a press here is graded No
    float speed = 100.0f;                // screen units per second
    std::optional<float> spacing;        // none: the spacing stays as it is
    float speedFactorRate = 0.0f;        // per second
    float fallAcceleration = 0.0f;       // per second
    std::array<float, kSequenceGradeCount> gaugeChanges{};

    // Levels 1 to 3; any other level gives none (the game keeps what it has).
    static std::optional<SequenceRules> ForLevel(int level);
    // What a game holds before any difficulty is set.
    static SequenceRules AtConstruction();
    static const SequenceGradeLook& Look(SequenceGrade grade);
    // The grade of a press on an icon at x: the first window that holds it, the outer
    // window giving No; none outside every window.
    std::optional<SequenceGrade> GradeAt(float x) const;
};
