/*
 * Works out points and headings for the puzzle's grid, buttons and hammers, and tests the hero
 * against them, keeping no state of its own. Points are built in the puzzle's frame and go through
 * ToWorld before they are compared with the hero; IsBackAtEntry goes the other way and brings the
 * hero into the puzzle's frame. Both compare the heading exactly with 0, 90, 180 and 270, so a
 * caller has to pass one of these values: 360 or -90 counts as no right angle.
 */
#include "Glowmarsh/objects/minigames/HammerPuzzleGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kColumnStep = 1.85f;
constexpr float kRowStep = 1.55f;
constexpr int kMiddleRow = 3;
constexpr float kPivotHeight = 5.0f;
constexpr float kPivotZ[HammerPuzzleGeometry::kHammers] = {3.0f, 0.0f, -3.0f};
constexpr float kHeadRadius = 4.25f;
// The two heads lie this far either side of straight down the hammer's arm.
constexpr float kHeadSpreadNear = 107.5f;
constexpr float kHeadSpreadFar = 72.5f;
constexpr float kPressHeight = 1.016845f;
constexpr float kBackHalfWidth = 0.25f;
constexpr float kBackNear = 4.4f;
constexpr float kBackFar = 4.9f;

Vector3 PressPoint(float x, float z)
{
    return {x, kPressHeight, z};
}

}  // namespace

// Column 1 and row 3 are the centre. Row 0 gives z = 1.55 * 3 = 4.65 at the entry and row 6 gives
// -4.65, the finish. The arguments are not clamped here; Stepped keeps a cell on the grid.
Vector3 HammerPuzzleGeometry::CellLocal(int column, int row)
{
    return {kColumnStep * static_cast<float>(column - 1), 0.0f, kRowStep * static_cast<float>(kMiddleRow - row)};
}

Vector3 HammerPuzzleGeometry::PressPointLocal(HammerColour colour)
{
    switch (colour) {
    case HammerColour::Red: return PressPoint(-3.413765f, -1.55f);
    case HammerColour::Green: return PressPoint(-3.413765f, 1.575f);
    case HammerColour::Blue: return PressPoint(3.34592f, 1.575f);
    case HammerColour::Yellow: return PressPoint(3.34592f, -1.55f);
    }
    return {};
}

// The hammer indexes the table directly and has to be 0 to 2, with 0 nearest the entry.
Vector3 HammerPuzzleGeometry::PivotLocal(int hammer)
{
    return {0.0f, kPivotHeight, kPivotZ[hammer]};
}

std::array<Vector3, 2> HammerPuzzleGeometry::HeadsLocal(int hammer, float angle)
{
    const Vector3 pivot = PivotLocal(hammer);
    std::array<Vector3, 2> heads;
    const float spreads[2] = {kHeadSpreadNear, kHeadSpreadFar};
    for (size_t i = 0; i < heads.size(); ++i) {
        // At angle 0 the heads point to -107.5 and -72.5 degrees, 17.5 either side of straight
        // down. That puts them about 1.28 left and right of the pivot and 0.95 above the puzzle's
        // position.
        const double radians = (angle - spreads[i]) * std::numbers::pi / 180.0;
        heads[i] = {pivot.x + kHeadRadius * static_cast<float>(std::cos(radians)),
                    pivot.y + kHeadRadius * static_cast<float>(std::sin(radians)), pivot.z};
    }
    return heads;
}

std::optional<Vector3> HammerPuzzleGeometry::ToWorld(const Vector3& local, const Vector3& position, float heading)
{
    const float lx = local.x;
    const float lz = local.z;
    const float y = position.y + local.y;
    if (heading == 0.0f)
        return Vector3{position.x + lx, y, position.z + lz};
    if (heading == 90.0f)
        return Vector3{position.x + lz, y, position.z - lx};
    if (heading == 180.0f)
        return Vector3{position.x - lx, y, position.z - lz};
    if (heading == 270.0f)
        return Vector3{position.x - lz, y, position.z + lx};
    return std::nullopt;
}

std::optional<HammerColour> HammerPuzzleGeometry::ButtonInReach(const Vector3& hero, const Vector3& position,
                                                               float heading)
{
    // The reaches of neighbouring buttons overlap, so the order decides, not the distance. Level
    // with the red and green press points and in line with them, a hero at local z 0.6 is 2.15
    // from red and 0.975 from green, and gets red.
    for (const HammerColour colour : {HammerColour::Red, HammerColour::Green, HammerColour::Blue, HammerColour::Yellow}) {
        const std::optional<Vector3> point = ToWorld(PressPointLocal(colour), position, heading);
        if (point && Vector3::Distance(*point, hero) < kPressReach)
            return colour;
    }
    return std::nullopt;
}

HammerPuzzleGeometry::Cell HammerPuzzleGeometry::Stepped(Cell cell, Step step)
{
    switch (step) {
    case Step::Forward: cell.row = std::min(cell.row + 1, kRows - 1); break;
    case Step::Backward: cell.row = std::max(cell.row - 1, 0); break;
    case Step::Left: cell.column = std::max(cell.column - 1, 0); break;
    case Step::Right: cell.column = std::min(cell.column + 1, kColumns - 1); break;
    }
    return cell;
}

float HammerPuzzleGeometry::StepHeading(Step step)
{
    switch (step) {
    case Step::Forward: return 0.0f;
    case Step::Backward: return 180.0f;
    case Step::Left: return 90.0f;
    case Step::Right: return -90.0f;
    }
    return 0.0f;
}

bool HammerPuzzleGeometry::IsBackAtEntry(const Vector3& hero, const Vector3& position, float heading)
{
    // The world offset taken back to the puzzle's frame: the inverse of ToWorld.
    const float dx = hero.x - position.x;
    const float dz = hero.z - position.z;
    float lx = dx;
    float lz = dz;
    if (heading == 90.0f) {
        lx = -dz;
        lz = dx;
    } else if (heading == 180.0f) {
        lx = -dx;
        lz = -dz;
    } else if (heading == 270.0f) {
        lx = dz;
        lz = -dx;
    } else if (heading != 0.0f) {
        return false;
    }
    // Height plays no part; only the offsets across and along the path count.
    return std::fabs(lx) <= kBackHalfWidth && lz >= kBackNear && lz <= kBackFar;
}
