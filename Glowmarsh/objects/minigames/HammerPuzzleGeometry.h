#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "torvStatic/Maths/Vector3.h"

// The hammer puzzle's four buttons, in the order a press looks for them.
enum class HammerColour : uint8_t { Red, Green, Blue, Yellow };
constexpr int kHammerColours = 4;

// Where the hammer puzzle's parts stand. Local points are at heading 0, relative to the
// puzzle's position: x across the path, z along it, the hero entering at +z. The puzzle
// is laid out only at the right-angle headings; at any other heading the world
// placements are undefined and come back empty.
class HammerPuzzleGeometry final {
public:
    static constexpr int kColumns = 3;
    static constexpr int kRows = 7;
    static constexpr int kHammers = 3;
    static constexpr float kPressReach = 2.25f;      // a press takes a button closer than this
    static constexpr float kHitReach = 1.0f;         // a head closer than this hits the hero
    static constexpr float kHeadDrop = 0.5f;         // the heads are tested this much lower
    static constexpr float kPathHalfWidth = 3.75f;
    static constexpr float kHeroRadius = 1.28925f;

    static Vector3 CellLocal(int column, int row);
    static Vector3 PressPointLocal(HammerColour colour);
    static Vector3 PivotLocal(int hammer);
    static Vector3 StartLocal() { return {0.0f, 0.0f, 4.625f}; }
    static Vector3 FinishLocal() { return {0.0f, 0.0f, -4.65f}; }
    // A hammer's two head points at a swing angle (degrees), local.
    static std::array<Vector3, 2> HeadsLocal(int hammer, float angle);

    // The hero's cell on the grid and a step of it; a step off the grid stays where it is.
    // The heading the hero turns to for the step, relative to the puzzle's.
    struct Cell {
        int column = 1;
        int row = 0;
        bool operator==(const Cell&) const = default;
    };
    enum class Step : uint8_t { Forward, Backward, Left, Right };
    static Cell Stepped(Cell cell, Step step);
    static float StepHeading(Step step);

    // A hero sent back by a hit is back once it stands on the entry's centre line, 4.4
    // to 4.9 in from the puzzle's centre (bounds included).
    static bool IsBackAtEntry(const Vector3& hero, const Vector3& position, float heading);

    // A local point placed in the world by the puzzle's position and heading; none at a
    // heading that is not a right angle.
    static std::optional<Vector3> ToWorld(const Vector3& local, const Vector3& position, float heading);
    // The first button, red to yellow, whose press point is within reach of the hero.
    static std::optional<HammerColour> ButtonInReach(const Vector3& hero, const Vector3& position, float heading);
};
