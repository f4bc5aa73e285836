// The move puzzle's board without GL, on a clock the test moves: the difficulty table,
// the shuffle's swaps and their pace, the cursor's roaming and wrapping per level, pull
// and push on the column stacks, the solution view and its counter, and the win test,
// each through the controls one frame of play reads.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "Glowmarsh/objects/minigames/MovePuzzleBoard.h"
#include "support/ManualClock.h"

namespace {

class MovePuzzleBoardTest : public ::testing::Test {
protected:
    using Board = MovePuzzleBoard;
    using Controls = MovePuzzleControls;

    static constexpr uint8_t kNone = Board::kNone;

    static std::vector<std::pair<int, int>> SwapDraws(unsigned seed, int swaps)
    {
        std::srand(seed);
        std::vector<std::pair<int, int>> draws;
        for (int i = 0; i < swaps; ++i) {
            const int a = std::abs(std::rand() % Board::kPieces);
            const int b = std::abs(std::rand() % Board::kPieces);
            draws.emplace_back(a, b);
        }
        return draws;
    }

    // One frame of play, a little past the input cooldown after the last.
    MovePuzzleEffects Frame(const Controls& controls, uint32_t afterMs = 201)
    {
        clock.AdvanceMs(afterMs);
        return board.Play(controls);
    }

    void Pull() { Frame({.jump = true}); }
    void Push() { Frame({.jump = true}); }
    void CursorTo(int cell)
    {
        while (board.Cursor() < cell)
            Frame({.right = true});
        while (board.Cursor() > cell)
            Frame({.left = true});
    }
    // The piece at a cell moved onto the top of a column.
    void Move(int cell, int column)
    {
        CursorTo(cell);
        Pull();
        ASSERT_TRUE(board.Carrying());
        while (board.Cursor() % Board::kColumns != column)
            Frame({.right = true});
        Push();
        ASSERT_FALSE(board.Carrying());
    }

    ManualClock clock{1000};
    ScopedTimerClock timer{clock};
    Board board;
};

}  // namespace

TEST_F(MovePuzzleBoardTest, DifficultyTableHoldsThreeLevelsAndAnyOtherKeepsAShuffleThatEnds)
{
    struct Row {
        int level;
        int32_t limit, bonus;
        uint32_t swaps, interval;
        float preview, view;
        int8_t views;
    };
    for (const Row& row : {Row{1, 360000, 270000, 6, 400, 4000.0f, 7500.0f, 99},
                           Row{2, 480000, 360000, 11, 200, 3000.0f, 5500.0f, 20},
                           Row{3, 600000, 450000, 21, 100, 2000.0f, 4500.0f, 10}}) {
        ASSERT_TRUE(board.SetLevel(row.level));
        const MovePuzzleRules& rules = board.Rules();
        EXPECT_EQ(rules.timeLimitMs, row.limit);
        EXPECT_EQ(rules.bonusThresholdMs, row.bonus);
        EXPECT_EQ(rules.swapTotal, row.swaps);
        EXPECT_EQ(rules.swapIntervalMs, row.interval);
        EXPECT_EQ(rules.previewMs, row.preview);
        EXPECT_EQ(rules.viewMs, row.view);
        EXPECT_EQ(board.ViewsLeft(), row.views);
        EXPECT_EQ(rules.timeRate, 10);
        EXPECT_EQ(rules.bonusRate, 20);
    }
    // A record's level outside the table keeps what was set; a new board plays level 1,
    // whose shuffle ends.
    for (const int level : {0, 4, -1, 255}) {
        Board fresh;
        EXPECT_FALSE(fresh.SetLevel(level));
        EXPECT_EQ(fresh.Level(), 1);
        EXPECT_EQ(fresh.Rules().swapTotal, 6u);
    }
}

TEST_F(MovePuzzleBoardTest, HomeHoldsEveryPieceInItsCellAndTheSpareRowEmpty)
{
    for (int cell = 0; cell < Board::kCells; ++cell) {
        const uint8_t expected = cell < Board::kPieces ? static_cast<uint8_t>(cell) : kNone;
        EXPECT_EQ(board.Current()[static_cast<size_t>(cell)], expected);
        EXPECT_EQ(board.CellOf(cell), expected);
    }
    EXPECT_TRUE(board.IsSolved());
    EXPECT_FLOAT_EQ(Board::CellX(5), 6.225f);
    EXPECT_FLOAT_EQ(Board::CellY(35), 5.875f);
    EXPECT_FLOAT_EQ(Board::CellX(13), 1.2375f);
    EXPECT_FLOAT_EQ(Board::CellY(13), 2.35f);
}

TEST_F(MovePuzzleBoardTest, ShuffleMakesOneSwapLessThanItsTotalOnePerInterval)
{
    struct Case {
        int level;
        int swaps;
        uint32_t interval;
    };
    for (const Case& c : {Case{1, 5, 400}, Case{3, 20, 100}}) {
        board.SetLevel(c.level);
        board.Reset();
        const std::vector<std::pair<int, int>> draws = SwapDraws(9, c.swaps);
        Board::Arrangement expected = board.Home();
        for (const auto& [a, b] : draws)
            std::swap(expected[static_cast<size_t>(a)], expected[static_cast<size_t>(b)]);

        std::srand(9);
        board.ShuffleStep();  // the start only
        EXPECT_EQ(board.SwapCount(), 1u);
        clock.AdvanceMs(c.interval);
        board.ShuffleStep();  // not yet past the interval
        EXPECT_EQ(board.SwapCount(), 1u);
        int frames = 0;
        while (!board.ShuffleDone() && frames < 10000) {
            clock.AdvanceMs(1);
            board.ShuffleStep();
            ++frames;
        }
        EXPECT_EQ(board.SwapCount(), static_cast<uint32_t>(c.swaps + 1));
        EXPECT_EQ(frames, 1 + (c.swaps - 1) * static_cast<int>(c.interval + 1)) << "one swap per interval";
        EXPECT_EQ(board.Current(), expected) << c.level;
        for (int piece = 0; piece < Board::kPieces; ++piece)
            EXPECT_EQ(board.Current()[board.CellOf(piece)], piece);
    }
}

TEST_F(MovePuzzleBoardTest, CursorRoamsAllCellsAtLevelsOneAndTwoAndKeepsToTheBottomRowAtThree)
{
    struct Press {
        Controls controls;
        int from, to;
    };
    board.SetLevel(2);
    for (const Press& press : {Press{{.backward = true}, 3, 0}, Press{{.right = true}, 35, 35},
                               Press{{.right = true}, 5, 6}, Press{{.forward = true}, 32, 35},
                               Press{{.left = true}, 0, 0}, Press{{.forward = true}, 7, 13}}) {
        CursorTo(press.from);
        Frame(press.controls);
        EXPECT_EQ(board.Cursor(), press.to) << press.from;
    }
    board.SetLevel(3);
    for (const Press& press : {Press{{.right = true}, 5, 0}, Press{{.left = true}, 0, 5},
                               Press{{.forward = true}, 2, 2}, Press{{.backward = true}, 2, 2}}) {
        CursorTo(press.from);
        Frame(press.controls);
        EXPECT_EQ(board.Cursor(), press.to) << press.from;
    }

    // Within the cooldown nothing moves; two directions in one pass both count.
    board.SetLevel(1);
    CursorTo(7);
    EXPECT_EQ(Frame({.right = true}, 150).clicks, 0);
    EXPECT_EQ(board.Cursor(), 7);
    EXPECT_EQ(Frame({.right = true, .forward = true}, 100).clicks, 2);
    EXPECT_EQ(board.Cursor(), 14);
}

TEST_F(MovePuzzleBoardTest, PullDropsThePiecesAboveAndPushLandsOnTopOfTheColumn)
{
    CursorTo(2);
    const MovePuzzleEffects pulled = Frame({.jump = true});
    EXPECT_TRUE(pulled.pulled);
    EXPECT_TRUE(board.Carrying());
    EXPECT_EQ(board.Held(), 2);
    EXPECT_EQ(board.Cursor(), 30);
    EXPECT_EQ(board.CellOf(2), kNone) << "a carried piece has no cell";
    const std::vector<uint8_t> column2 = {8, 14, 20, 26, kNone, kNone};
    for (int row = 0; row < Board::kRows; ++row)
        EXPECT_EQ(board.Current()[static_cast<size_t>(6 * row + 2)], column2[static_cast<size_t>(row)]) << row;
    EXPECT_FALSE(board.IsSolved()) << "no win while carrying";

    // Along the spare row, wrapping both ways.
    Frame({.left = true});
    EXPECT_EQ(board.Cursor(), 35);
    Frame({.right = true});
    EXPECT_EQ(board.Cursor(), 30);
    Frame({.forward = true});
    EXPECT_EQ(board.Cursor(), 30) << "forward is not read while carrying";

    // Pushed back into its own column it lands on top, not in its old cell.
    Frame({.right = true});
    Frame({.right = true});
    const MovePuzzleEffects pushed = Frame({.jump = true});
    EXPECT_TRUE(pushed.pushed);
    EXPECT_FALSE(board.Carrying());
    EXPECT_EQ(board.Cursor(), 0);
    EXPECT_EQ(board.CellOf(2), 26u);
}

TEST_F(MovePuzzleBoardTest, PullOnAnEmptyCellAndPushOntoAFullColumnChangeNothing)
{
    CursorTo(33);
    const Board::Arrangement before = board.Current();
    const MovePuzzleEffects nothing = Frame({.jump = true});
    EXPECT_FALSE(nothing.pulled);
    EXPECT_FALSE(board.Carrying());
    EXPECT_EQ(board.Current(), before);

    // Fill column 0 to its spare row, then try to push another piece onto it.
    Move(1, 0);
    ASSERT_EQ(board.Current()[30], 1);
    CursorTo(3);
    Pull();
    ASSERT_TRUE(board.Carrying());
    const Board::Arrangement carried = board.Current();
    const MovePuzzleEffects full = Frame({.jump = true});
    EXPECT_TRUE(full.pushed) << "the push sound still plays";
    EXPECT_TRUE(board.Carrying());
    EXPECT_EQ(board.Held(), 3);
    EXPECT_EQ(board.Current(), carried);
}

TEST_F(MovePuzzleBoardTest, SolutionViewShowsHomeGivesBackTheSavedBoardAndCountsDown)
{
    board.SetLevel(3);
    CursorTo(4);
    Pull();
    const Board::Arrangement saved = board.Current();
    const MovePuzzleEffects started = Frame({.cam = true}, 501);
    EXPECT_TRUE(started.viewStarted);
    EXPECT_TRUE(board.SolutionShown());
    EXPECT_EQ(board.Current(), board.Home());
    EXPECT_EQ(board.ViewsLeft(), 9);
    EXPECT_FALSE(board.IsSolved()) << "the win test is off while the solution shows";
    EXPECT_EQ(Frame({.right = true, .jump = true}).clicks, 0) << "cursor and push are blocked";

    // The view ends after its time, giving back exactly the saved board, spare row and all.
    const MovePuzzleEffects ended = Frame({}, 4500);
    EXPECT_TRUE(ended.viewEnded);
    EXPECT_FALSE(board.SolutionShown());
    EXPECT_EQ(board.Current(), saved);
    EXPECT_TRUE(board.Carrying());

    // Cam again after its cooldown opens one, and held past a second closes it early.
    EXPECT_TRUE(Frame({.cam = true}, 501).viewStarted);
    EXPECT_FALSE(Frame({.cam = true}, 900).viewEnded);
    EXPECT_TRUE(Frame({.cam = true}, 200).viewEnded);
    EXPECT_EQ(board.ViewsLeft(), 8);

    // The last view leaves 0; after it Cam only answers that none is left.
    for (int view = 8; view > 0; --view) {
        ASSERT_TRUE(Frame({.cam = true}, 501).viewStarted);
        ASSERT_TRUE(Frame({}, 4600).viewEnded);
    }
    EXPECT_EQ(board.ViewsLeft(), 0);
    const MovePuzzleEffects none = Frame({.cam = true}, 501);
    EXPECT_TRUE(none.noViewLeft);
    EXPECT_FALSE(board.SolutionShown());
    EXPECT_FALSE(Frame({.cam = true}, 400).noViewLeft) << "at most once every 500 ms";

    // A reset keeps the views left.
    board.Reset();
    EXPECT_EQ(board.ViewsLeft(), 0);
}

TEST_F(MovePuzzleBoardTest, ShuffledPictureIsSolvedByPullsAndPushesAlone)
{
    board.SetLevel(2);
    board.Reset();
    std::srand(44);
    while (!board.ShuffleDone()) {
        clock.AdvanceMs(50);
        board.ShuffleStep();
    }
    ASSERT_FALSE(board.IsSolved());

    // Row by row, left to right: clear the target column down to the rows already built,
    // moving what lies above onto other columns with room, then fetch the piece.
    const auto height = [this](int column) {
        int rows = 0;
        while (rows < Board::kRows && board.Current()[static_cast<size_t>(6 * rows + column)] != kNone)
            ++rows;
        return rows;
    };
    int moves = 0;
    for (int target = 0; target < Board::kPieces && moves < 400; ++target) {
        const int column = target % Board::kColumns;
        const int row = target / Board::kColumns;
        if (board.Current()[static_cast<size_t>(target)] == target && height(column) == row + 1)
            continue;
        while (height(column) > row) {
            int other = (column + 1) % Board::kColumns;
            while (height(other) == Board::kRows)
                other = (other + 1) % Board::kColumns;
            Move(6 * (height(column) - 1) + column, other);
            ++moves;
        }
        Move(board.CellOf(target), column);
        ++moves;
        ASSERT_EQ(board.Current()[static_cast<size_t>(target)], target);
    }
    EXPECT_TRUE(board.IsSolved());
    EXPECT_FALSE(board.Carrying());
}
