/*
 * Keeps the 4 by 4 stacks in one flat array of 160 cells, so that adding 16 to an index moves up
 * one level in the same column. Clear and Start set up a board, StepTrolley and TurnHeld aim the
 * held brick, Release copies it into the falling brick, and FallStep moves that brick one frame at
 * a time until Land closes the fall. The array of top kinds is a cache over the cells: Clear,
 * deals and landings refresh it, and both the win test and the choice of the next held kind read
 * it.
 */
#include "Glowmarsh/objects/minigames/BrickBreakdownBoard.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Glowmarsh/objects/minigames/DifficultyRows.h"

namespace {

constexpr float kBoardEdge = 1.875f;  // the first column's x and the first row's lane
constexpr float kFirstRowZ = -10.625f;
constexpr int32_t kQuarter = 90;
constexpr int kRotations = 4;
// Levels per unit of height: the inverse of the level height.
constexpr float kLevelsPerUnit = 1.6f;

// By quarter turn: the corners of the face's two triangles, turned with the brick.
constexpr std::array<BrickBreakdownBoard::FaceCoordinates, 4> kTopFaces{{
    {0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0},
    {0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1},
    {1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1},
    {1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0},
}};

// Levels 1, 2 and 3; the points per second stay at their defaults.
constexpr BrickBreakdownRules kLevelRules[] = {
    {.timeLimitMs = 360000, .bonusThresholdMs = 270000, .dropIntervalMs = 30000.0f, .startingLayers = 2},
    {.timeLimitMs = 340000, .bonusThresholdMs = 250000, .dropIntervalMs = 12500.0f, .startingLayers = 2},
    {.timeLimitMs = 480000, .bonusThresholdMs = 360000, .dropIntervalMs = 9500.0f, .startingLayers = 3},
};

float DrawRotation()
{
    return static_cast<float>((std::rand() % kRotations) * kQuarter);
}

int8_t DrawKind()
{
    return static_cast<int8_t>(std::rand() % BrickBreakdownBoard::kKinds);
}

}  // namespace

std::optional<BrickBreakdownRules> BrickBreakdownRules::ForLevel(int level)
{
    return DifficultyRow(kLevelRules, level);
}

const BrickBreakdownBoard::FaceCoordinates& BrickBreakdownBoard::TopFaceCoordinates(int32_t rotation)
{
    // Only whole quarter turns from 0 to 270 pick a row: 270 gives row 3, while 45, -90 or 360
    // fall back to row 0.
    const bool quarter = rotation >= 0 && rotation < kRotations * kQuarter && rotation % kQuarter == 0;
    return kTopFaces[quarter ? static_cast<size_t>(rotation / kQuarter) : 0];
}

BrickBreakdownBoard::BrickBreakdownBoard()
{
    for (int level = 0; level < kLevels; ++level) {
        for (int depth = 0; depth < kDepth; ++depth) {
            for (int across = 0; across < kAcross; ++across) {
                Cell& cell = m_cells[static_cast<size_t>(CellIndex(across, depth, level))];
                // Positions are set once here and survive Clear; column 5 (across 1, depth 1)
                // stands at x 0.625 and z -11.875.
                cell.x = kBoardEdge - kCellStep * static_cast<float>(across);
                cell.y = kLevelHeight * static_cast<float>(level);
                cell.z = kFirstRowZ - kCellStep * static_cast<float>(depth);
            }
        }
    }
    m_tops.fill(kEmpty);
}

void BrickBreakdownBoard::Clear()
{
    for (int index = 0; index < kCells; ++index)
        Empty(index);
    m_tops.fill(kEmpty);
    m_falling.active = false;
    m_falling.speed = 0.0f;
    m_across = 0;
    m_depth = 0;
}

int BrickBreakdownBoard::TopIndex(int column) const
{
    for (int level = kLevels - 1; level >= 0; --level) {
        const int index = column + kColumns * level;
        if (m_cells[static_cast<size_t>(index)].kind != kEmpty)
            return index;
    }
    // An empty column 5 gives -11, so adding 16 lands on cell 5, its ground level.
    return column - kColumns;
}

int BrickBreakdownBoard::Height(int column) const
{
    const int top = TopIndex(column);
    // Index 37 is column 5 on level 2, and 37 / 16 + 1 makes three bricks.
    return top < 0 ? 0 : top / kColumns + 1;
}

void BrickBreakdownBoard::RecomputeTops()
{
    for (int column = 0; column < kColumns; ++column) {
        const int top = TopIndex(column);
        m_tops[static_cast<size_t>(column)] = top < 0 ? kEmpty : m_cells[static_cast<size_t>(top)].kind;
    }
}

void BrickBreakdownBoard::Place(int index, int8_t kind, float rotation)
{
    Cell& cell = m_cells[static_cast<size_t>(index)];
    cell.kind = kind;
    cell.rotation = rotation;
    cell.shown = 1.0f;
}

void BrickBreakdownBoard::Empty(int index)
{
    Cell& cell = m_cells[static_cast<size_t>(index)];
    // The old rotation stays in the cell but is not compared while it is empty, as FallStep tests
    // the kind first.
    cell.kind = kEmpty;
    cell.shown = 0.0f;
}

void BrickBreakdownBoard::Deal()
{
    // Every column's place is taken before any brick goes down.
    std::array<int, kColumns> tops{};
    for (int column = 0; column < kColumns; ++column)
        tops[static_cast<size_t>(column)] = TopIndex(column);
    for (int column = 0; column < kColumns; ++column) {
        // Both draws come before the height test, so a full column still uses up two random
        // numbers and the columns after it get the same bricks either way.
        const int8_t kind = DrawKind();
        const float rotation = DrawRotation();
        const int index = tops[static_cast<size_t>(column)] + kColumns;
        if (index < kCells)
            Place(index, kind, rotation);
    }
    RecomputeTops();
}

std::optional<int> BrickBreakdownBoard::Drop()
{
    // T grows with the level first and the column second, so the smallest T is the
    // lowest stack and, among equals, the lowest column number.
    int lowest = TopIndex(0);
    for (int column = 1; column < kColumns; ++column)
        lowest = std::min(lowest, TopIndex(column));
    const int index = lowest + kColumns;
    if (index >= kCells)
        return std::nullopt;
    // Drawn in a statement of its own because C++ leaves the order of argument evaluation open,
    // and the kind has to come before the rotation.
    const int8_t kind = DrawKind();
    Place(index, kind, DrawRotation());
    return index;
}

bool BrickBreakdownBoard::ChooseHeldKind()
{
    // Without this test the loop below would never end on an empty board: DrawKind gives 0 to 9,
    // which cannot equal kEmpty.
    if (std::all_of(m_tops.begin(), m_tops.end(), [](int8_t top) { return top == kEmpty; }))
        return false;
    int8_t kind = DrawKind();
    while (std::find(m_tops.begin(), m_tops.end(), kind) == m_tops.end())
        kind = DrawKind();
    m_heldKind = kind;
    return true;
}

void BrickBreakdownBoard::Start(int layers)
{
    // Layers go on top of whatever the cells hold, so a fresh board needs Clear first.
    for (int layer = 0; layer < layers; ++layer)
        Deal();
    ChooseHeldKind();
}

void BrickBreakdownBoard::StepTrolley(Step step)
{
    switch (step) {
    case Step::Forward: m_depth = std::min(m_depth + 1, kDepth - 1); return;
    case Step::Backward: m_depth = std::max(m_depth - 1, 0); return;
    case Step::Left: m_across = std::min(m_across + 1, kAcross - 1); return;
    case Step::Right: m_across = std::max(m_across - 1, 0); return;
    }
}

void BrickBreakdownBoard::TurnHeld()
{
    m_heldRotation -= kQuarter;
    if (m_heldRotation < 0)
        m_heldRotation = 3 * kQuarter;
}

bool BrickBreakdownBoard::Release()
{
    const int column = TrolleyColumn();
    if (m_falling.active || TopIndex(column) + kColumns >= kCells)
        return false;
    m_falling.active = true;
    m_falling.x = kBoardEdge - kCellStep * static_cast<float>(m_across);
    m_falling.y = kReleaseHeight;
    m_falling.lane = kBoardEdge - kCellStep * static_cast<float>(m_depth);
    m_falling.kind = m_heldKind;
    m_falling.rotation = static_cast<float>(m_heldRotation);
    m_falling.speed = 0.0f;
    // Remembered here because StepTrolley does not wait for the fall: the brick lands in this
    // column even if the trolley has moved on.
    m_falling.column = column;
    return true;
}

BrickBreakdownBoard::FallResult BrickBreakdownBoard::FallStep()
{
    if (!m_falling.active)
        return {};
    m_falling.speed += kFallAcceleration;
    m_falling.y -= m_falling.speed;
    // The level just below the brick; -1 under the first level's top.
    const int below = -1 - static_cast<int>(std::trunc(-kLevelsPerUnit * m_falling.y));
    if (below >= kLevels)
        return {Fall::Falling};
    const int column = m_falling.column;
    if (below < 0) {
        Place(column, m_falling.kind, m_falling.rotation);
        return Land(Fall::Floor, column);
    }
    const int under = column + kColumns * below;
    const Cell& cell = m_cells[static_cast<size_t>(under)];
    if (cell.kind == kEmpty)
        return {Fall::Falling};
    // Comparing floats exactly works because both rotations are whole multiples of 90 within 0 to
    // 270, which TurnHeld keeps by wrapping -90 to 270.
    if (cell.kind == m_falling.kind && cell.rotation == m_falling.rotation) {
        Empty(under);
        return Land(Fall::Matched, under);
    }
    const int above = under + kColumns;
    if (above >= kCells)
        return Land(Fall::Lost, -1);
    Place(above, m_falling.kind, m_falling.rotation);
    return Land(Fall::Stacked, above);
}

BrickBreakdownBoard::FallResult BrickBreakdownBoard::Land(Fall what, int cell)
{
    m_falling.speed = 0.0f;
    m_falling.active = false;
    // Has to come before ChooseHeldKind, which would otherwise match the new held brick against
    // tops from before the landing.
    RecomputeTops();
    return {what, cell, ChooseHeldKind()};
}

bool BrickBreakdownBoard::IsWon() const
{
    return std::all_of(m_tops.begin(), m_tops.end(), [](int8_t top) { return top == kEmpty; });
}
