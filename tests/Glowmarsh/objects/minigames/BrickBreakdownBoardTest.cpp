// The brick breakdown's board without GL: the difficulty table, the deals and timed drops
// in their order of draws, the held brick's turns and the trolley's limits, the fall of a
// released brick with its match rule, a board cleared to the win by matches alone, and
// full columns that must neither take nor lose a brick past the top level.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <vector>

#include "Glowmarsh/objects/minigames/BrickBreakdownBoard.h"

namespace {

using Board = BrickBreakdownBoard;
using Fall = Board::Fall;
using Step = Board::Step;

// One brick's worth of random numbers, in the form a board cell stores them, so the two compare
// field by field.
struct Draw {
    int8_t kind;
    float rotation;
};

// The draws a deal or drop makes, replayed from the same seed.
std::vector<Draw> Draws(unsigned seed, int count)
{
    // Seeding here moves the global generator, so a test has to call srand again with the same
    // seed before the board draws, or the board goes on from where this loop stopped.
    std::srand(seed);
    std::vector<Draw> draws;
    for (int i = 0; i < count; ++i) {
        // Kind and rotation are drawn in two statements to keep the kind first; swapped, every
        // expected brick would differ from the board's.
        const auto kind = static_cast<int8_t>(std::rand() % Board::kKinds);
        const auto rotation = static_cast<float>((std::rand() % 4) * 90);
        draws.push_back({kind, rotation});
    }
    return draws;
}

// Steers one step at a time from wherever the trolley stands. Left raises the across number and
// Right lowers it: column 6 is across 2, depth 1, so from column 0 it takes two Left and one
// Forward.
void MoveTrolleyTo(Board& board, int column)
{
    // Neither loop has a step limit. The column must lie in 0 to kColumns - 1, since the trolley
    // stops at the edge and would never reach a depth beyond it.
    while (board.Across() != column % Board::kAcross)
        board.StepTrolley(board.Across() < column % Board::kAcross ? Step::Left : Step::Right);
    while (board.Depth() != column / Board::kAcross)
        board.StepTrolley(board.Depth() < column / Board::kAcross ? Step::Forward : Step::Backward);
}

// A turn takes 90 off the rotation and wraps, so four turns reach every quarter: from 180 to 270
// goes 90, 0, 270. A rotation that is no quarter leaves the brick as it was after four turns.
void TurnHeldTo(Board& board, float rotation)
{
    for (int turn = 0; turn < 4 && static_cast<float>(board.HeldRotation()) != rotation; ++turn)
        board.TurnHeld();
}

// Fall steps until the brick lands; the steps taken and the landing.
std::pair<int, Board::FallResult> FallToLanding(Board& board)
{
    // Counting starts at 1 so that the landing step is included. Any result but Falling ends the
    // loop, so a call with no brick in the air returns after one step with Idle.
    for (int step = 1; step < 1000; ++step) {
        const Board::FallResult result = board.FallStep();
        if (result.what != Fall::Falling)
            return {step, result};
    }
    // The limit keeps a brick that never lands from hanging the test run.
    return {1000, {}};
}

// The top brick of a column holding the held kind, if any.
std::optional<int> ColumnOfHeldKind(const Board& board)
{
    // The lowest-numbered match wins, which keeps the tests' choice of column repeatable for a
    // given seed.
    for (int column = 0; column < Board::kColumns; ++column)
        if (board.Top(column) == board.HeldKind())
            return column;
    return std::nullopt;
}

// Cells are numbered level by level, so the top of column 5 at height 2 is 5 + 16 * 1 = 21. The
// column must hold a brick: height 0 would give a negative index.
const Board::Cell& TopCell(const Board& board, int column)
{
    return board.At(column + Board::kColumns * (board.Height(column) - 1));
}

}  // namespace

TEST(BrickBreakdownBoard, DifficultyTableHoldsThreeLevelsAndRefusesTheRest)
{
    struct Row {
        int level;
        int32_t limit, bonus;
        float drop;
        int8_t layers;
    };
    for (const Row& row : {Row{1, 360000, 270000, 30000.0f, 2}, Row{2, 340000, 250000, 12500.0f, 2},
                           Row{3, 480000, 360000, 9500.0f, 3}}) {
        const std::optional<BrickBreakdownRules> rules = BrickBreakdownRules::ForLevel(row.level);
        // Asserted, not just expected, because the lines below read through the optional.
        ASSERT_TRUE(rules) << row.level;
        EXPECT_EQ(rules->timeLimitMs, row.limit);
        EXPECT_EQ(rules->bonusThresholdMs, row.bonus);
        EXPECT_EQ(rules->dropIntervalMs, row.drop);
        EXPECT_EQ(rules->startingLayers, row.layers);
        EXPECT_EQ(rules->timeRate, 10);
        EXPECT_EQ(rules->bonusRate, 20);
    }
    for (const int level : {0, 4, -1, 99})
        EXPECT_FALSE(BrickBreakdownRules::ForLevel(level)) << level;
}

TEST(BrickBreakdownBoard, ConstructionPlacesEveryCellEmpty)
{
    const Board board;
    struct Place {
        int across, depth, level;
        float x, y, z;
    };
    // Cells lie 1.25 apart across and in depth and 0.625 apart in height, with x and z falling as
    // the numbers grow. For across 2, depth 1, level 9: x = 1.875 - 2.5, y = 9 * 0.625, z =
    // -10.625 - 1.25.
    for (const Place& p : {Place{0, 0, 0, 1.875f, 0.0f, -10.625f}, Place{3, 0, 0, -1.875f, 0.0f, -10.625f},
                           Place{0, 3, 0, 1.875f, 0.0f, -14.375f}, Place{2, 1, 9, -0.625f, 5.625f, -11.875f}}) {
        const Board::Cell& cell = board.At(Board::CellIndex(p.across, p.depth, p.level));
        EXPECT_FLOAT_EQ(cell.x, p.x);
        EXPECT_FLOAT_EQ(cell.y, p.y);
        EXPECT_FLOAT_EQ(cell.z, p.z);
    }
    for (int index = 0; index < Board::kCells; ++index) {
        EXPECT_EQ(board.At(index).kind, Board::kEmpty);
        EXPECT_EQ(board.At(index).shown, 0.0f);
    }
    EXPECT_EQ(board.HeldRotation(), 180);
    EXPECT_EQ(board.TrolleyColumn(), 0);
    // Won means no bricks left, so a board that has not been dealt yet counts as won too.
    EXPECT_TRUE(board.IsWon());
}

TEST(BrickBreakdownBoard, TwoDealsStackTwoBricksOnEveryColumnInTheOrderOfDraws)
{
    constexpr unsigned kSeed = 71;
    // The expected draws come first and the seed is set again after them; the board must then draw
    // for nothing but its two deals.
    const std::vector<Draw> draws = Draws(kSeed, 2 * Board::kColumns);
    std::srand(kSeed);
    Board board;
    board.Deal();
    board.Deal();
    for (int column = 0; column < Board::kColumns; ++column) {
        EXPECT_EQ(board.Height(column), 2) << column;
        for (int level = 0; level < 2; ++level) {
            // A deal draws for the columns in order, so the second deal starts at draw 16: column
            // 5 on level 1 is draw 21.
            const Draw& draw = draws[static_cast<size_t>(level * Board::kColumns + column)];
            const Board::Cell& cell = board.At(column + Board::kColumns * level);
            EXPECT_EQ(cell.kind, draw.kind) << column << "/" << level;
            EXPECT_EQ(cell.rotation, draw.rotation) << column << "/" << level;
            EXPECT_EQ(cell.shown, 1.0f);
        }
        EXPECT_EQ(board.Top(column), draws[static_cast<size_t>(Board::kColumns + column)].kind);
    }
    EXPECT_FALSE(board.IsWon());
}

TEST(BrickBreakdownBoard, TimedDropsFillTheLowestColumnFirstAndStopWhenTheBoardIsFull)
{
    Board board;
    // Empty columns first, the lower number on a tie.
    std::srand(3);
    // Drop returns the cell it filled, and on level 0 the cell index equals the column number.
    for (int column = 0; column < Board::kColumns; ++column)
        EXPECT_EQ(board.Drop(), column);
    // Equal columns: column 0; then column 0 stands higher and column 1 takes the next.
    EXPECT_EQ(board.Drop(), Board::CellIndex(0, 0, 1));
    EXPECT_EQ(board.Drop(), Board::CellIndex(1, 0, 1));

    // The drawn brick: kind then rotation.
    const std::vector<Draw> draws = Draws(5, 1);
    // Only the contents are compared here, so it doesn't matter that earlier drops have already
    // filled some cells.
    std::srand(5);
    const std::optional<int> cell = board.Drop();
    ASSERT_TRUE(cell);
    EXPECT_EQ(board.At(*cell).kind, draws[0].kind);
    EXPECT_EQ(board.At(*cell).rotation, draws[0].rotation);
    EXPECT_EQ(board.At(*cell).shown, 1.0f);

    // A full board takes no more bricks, and a deal onto it adds none.
    Board full;
    // Two deals more than the board has levels, to show that the extra ones change no height.
    for (int layer = 0; layer < Board::kLevels + 2; ++layer)
        full.Deal();
    for (int column = 0; column < Board::kColumns; ++column)
        EXPECT_EQ(full.Height(column), Board::kLevels);
    EXPECT_FALSE(full.Drop());
}

TEST(BrickBreakdownBoard, HeldBrickTurnsThroughFourQuartersAndTheTrolleyStaysOnTheBoard)
{
    Board board;
    std::vector<int32_t> rotations;
    for (int turn = 0; turn < 4; ++turn) {
        board.TurnHeld();
        rotations.push_back(board.HeldRotation());
    }
    EXPECT_EQ(rotations, (std::vector<int32_t>{90, 0, 270, 180}));

    struct Walk {
        Step step;
        int times, across, depth;
    };
    // The walks run on from one another, each starting where the last one ended. The oversized
    // ones show the limits: five Left from 0 stop at 3, and seven Forward stop at 3.
    for (const Walk& walk : {Walk{Step::Right, 2, 0, 0}, Walk{Step::Backward, 1, 0, 0}, Walk{Step::Left, 5, 3, 0},
                             Walk{Step::Forward, 7, 3, 3}, Walk{Step::Right, 1, 2, 3},
                             Walk{Step::Backward, 2, 2, 1}}) {
        for (int i = 0; i < walk.times; ++i)
            board.StepTrolley(walk.step);
        EXPECT_EQ(board.Across(), walk.across);
        EXPECT_EQ(board.Depth(), walk.depth);
    }
    EXPECT_EQ(board.TrolleyColumn(), 2 + 4 * 1);
}

// The twelve numbers are six (u, v) pairs, one for each corner of the face's two triangles.
TEST(BrickBreakdownBoard, HeldBricksTopFaceTurnsItsPictureWithEachQuarter)
{
    using Face = Board::FaceCoordinates;
    EXPECT_EQ(Board::TopFaceCoordinates(0), (Face{0, 0, 1, 0, 1, 1, 1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(Board::TopFaceCoordinates(90), (Face{0, 1, 0, 0, 1, 0, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(Board::TopFaceCoordinates(180), (Face{1, 1, 0, 1, 0, 0, 0, 0, 1, 0, 1, 1}));
    EXPECT_EQ(Board::TopFaceCoordinates(270), (Face{1, 0, 1, 1, 0, 1, 0, 1, 0, 0, 1, 0}));
    // Each quarter is the one before turned: every corner's (u, v) goes to (v, 1 - u).
    for (const int32_t rotation : {90, 180, 270}) {
        const Face& before = Board::TopFaceCoordinates(rotation - 90);
        const Face& after = Board::TopFaceCoordinates(rotation);
        for (size_t corner = 0; corner < 6; ++corner) {
            EXPECT_EQ(after[2 * corner], before[2 * corner + 1]) << rotation;
            EXPECT_EQ(after[2 * corner + 1], 1.0f - before[2 * corner]) << rotation;
        }
    }
    // Angles are not wrapped: 360 and -90 read as unturned, so callers have to pass 0, 90, 180 or
    // 270.
    for (const int32_t rotation : {-90, 45, 360})
        EXPECT_EQ(Board::TopFaceCoordinates(rotation), Board::TopFaceCoordinates(0)) << rotation;
}

TEST(BrickBreakdownBoard, ReleasedBrickFallsOntoTheFloorAtItsHundredAndThirteenthStep)
{
    Board board;
    board.StepTrolley(Step::Left);
    board.StepTrolley(Step::Forward);
    board.StepTrolley(Step::Forward);
    ASSERT_TRUE(board.Release());
    // The position checks below come after this refused release, so they also show that it left
    // the falling brick alone.
    EXPECT_FALSE(board.Release()) << "a second release while one falls";
    const Board::FallingBrick& falling = board.Falling();
    EXPECT_FLOAT_EQ(falling.x, 0.625f);
    EXPECT_FLOAT_EQ(falling.y, 7.0625f);
    EXPECT_FLOAT_EQ(falling.lane, -0.625f);
    EXPECT_EQ(falling.rotation, 180.0f);

    const auto [steps, landing] = FallToLanding(board);
    // The count agrees with a fall of 0.0625 a step from the release height to the floor: 7.0625 /
    // 0.0625 = 113.
    EXPECT_EQ(steps, 113);
    EXPECT_EQ(landing.what, Fall::Floor);
    EXPECT_EQ(landing.cell, Board::ColumnOf(1, 2));
    // Comparing with the held kind after the landing still works: the landed brick is the only top
    // on the board, so a newly chosen held kind can only be the same.
    EXPECT_EQ(board.At(landing.cell).kind, board.HeldKind());
    EXPECT_FALSE(board.Falling().active);
    EXPECT_EQ(board.FallStep().what, Fall::Idle);
}

TEST(BrickBreakdownBoard, OnlyTheSameKindTurnedTheSameWayTakesTheTopBrickAway)
{
    for (const bool sameRotation : {true, false}) {
        std::srand(11);
        Board board;
        // One layer, so a match leaves the column at height 0 and a mismatch leaves it at 2.
        board.Start(1);
        const std::optional<int> column = ColumnOfHeldKind(board);
        ASSERT_TRUE(column);
        MoveTrolleyTo(board, *column);
        // Copied before the release, because a match takes this brick away.
        const float top = TopCell(board, *column).rotation;
        // A quarter more, wrapped so that 270 becomes 0, is a rotation the held brick can reach
        // but not the top's.
        TurnHeldTo(board, sameRotation ? top : static_cast<float>((static_cast<int>(top) + 90) % 360));
        ASSERT_TRUE(board.Release());
        const Board::FallResult landing = FallToLanding(board).second;
        if (sameRotation) {
            EXPECT_EQ(landing.what, Fall::Matched);
            EXPECT_EQ(board.Height(*column), 0);
            EXPECT_EQ(board.Top(*column), Board::kEmpty);
        } else {
            EXPECT_EQ(landing.what, Fall::Stacked);
            EXPECT_EQ(landing.cell, *column + Board::kColumns);
            EXPECT_EQ(board.Height(*column), 2);
        }
        // The new held kind is always on top of some column.
        EXPECT_TRUE(landing.heldChanged);
        EXPECT_TRUE(ColumnOfHeldKind(board));
    }
}

TEST(BrickBreakdownBoard, BrickLandsInTheColumnItWasReleasedOverWhenTheTrolleyMovesOn)
{
    Board board;
    ASSERT_TRUE(board.Release());
    // Three steps each way take the trolley from column 0 to the far corner, column 15, while the
    // brick is still in the air.
    for (int i = 0; i < 3; ++i) {
        board.StepTrolley(Step::Left);
        board.StepTrolley(Step::Forward);
    }
    const Board::FallResult landing = FallToLanding(board).second;
    EXPECT_EQ(landing.what, Fall::Floor);
    EXPECT_EQ(landing.cell, 0);
    EXPECT_EQ(board.Height(Board::kColumns - 1), 0);
}

TEST(BrickBreakdownBoard, MatchesAloneClearADealtBoardAndTheLastOneDrawsNoHeldKind)
{
    std::srand(2024);
    Board board;
    board.Start(2);
    int matches = 0;
    Board::FallResult landing;
    // Each match takes one brick away, so 32 matches must clear two layers of 16; the limit ends
    // the loop if some match fails to remove its brick.
    while (!board.IsWon() && matches < 2 * Board::kColumns) {
        const std::optional<int> column = ColumnOfHeldKind(board);
        ASSERT_TRUE(column);
        MoveTrolleyTo(board, *column);
        TurnHeldTo(board, TopCell(board, *column).rotation);
        ASSERT_TRUE(board.Release());
        landing = FallToLanding(board).second;
        ASSERT_EQ(landing.what, Fall::Matched);
        ++matches;
    }
    EXPECT_TRUE(board.IsWon());
    EXPECT_EQ(matches, 2 * Board::kColumns);
    // After the last match no top is left to choose a held kind from.
    EXPECT_FALSE(landing.heldChanged);
    for (int index = 0; index < Board::kCells; ++index)
        EXPECT_EQ(board.At(index).shown, 0.0f);
}

TEST(BrickBreakdownBoard, StartOfNoLayersIsAnEmptyBoardAndOfTooManyStopsAtTheTop)
{
    for (const int layers : {0, -3}) {
        Board board;
        board.Start(layers);
        EXPECT_TRUE(board.IsWon()) << layers;
        EXPECT_FALSE(board.ChooseHeldKind()) << "no kind to match on an empty board";
    }
    Board board;
    // Fifty layers asked for, ten kept.
    board.Start(Board::kLevels * 5);
    for (int column = 0; column < Board::kColumns; ++column)
        EXPECT_EQ(board.Height(column), Board::kLevels) << column;
    const std::optional<int> column = ColumnOfHeldKind(board);
    EXPECT_TRUE(column) << "the held kind matches a top";
}

TEST(BrickBreakdownBoard, FullColumnRefusesAReleaseAndABrickCaughtByTheTopIsLost)
{
    Board board;
    for (int layer = 0; layer < Board::kLevels; ++layer)
        board.Deal();
    ASSERT_EQ(board.Height(0), Board::kLevels);
    EXPECT_FALSE(board.Release());
    EXPECT_FALSE(board.Falling().active);

    // Nine high everywhere: the release is taken, then a timed drop fills its column
    // while it falls. Seeds whose dropped brick does not match the falling one.
    int lost = 0;
    for (unsigned seed = 1; seed < 40 && lost == 0; ++seed) {
        std::srand(seed);
        Board nine;
        for (int layer = 0; layer < Board::kLevels - 1; ++layer)
            nine.Deal();
        nine.ChooseHeldKind();
        ASSERT_TRUE(nine.Release());
        // The order matters: dropped before the release, this brick would fill column 0 and the
        // release would be refused.
        const std::optional<int> dropped = nine.Drop();
        // With all columns equal the drop goes to column 0, which is also where the trolley stands
        // and the brick is falling.
        ASSERT_EQ(dropped, Board::CellIndex(0, 0, Board::kLevels - 1));
        const Board::Cell& top = nine.At(*dropped);
        // Such a pair would be a match and take the top brick away, so the next seed is tried.
        if (top.kind == nine.Falling().kind && top.rotation == nine.Falling().rotation)
            continue;
        const Board::FallResult landing = FallToLanding(nine).second;
        EXPECT_EQ(landing.what, Fall::Lost);
        EXPECT_EQ(nine.Height(0), Board::kLevels);
        for (int column = 1; column < Board::kColumns; ++column)
            EXPECT_EQ(nine.Height(column), Board::kLevels - 1) << column;
        ++lost;
    }
    // Without this check the test would pass even if every seed had been skipped and no brick was
    // ever lost.
    EXPECT_EQ(lost, 1);
}
