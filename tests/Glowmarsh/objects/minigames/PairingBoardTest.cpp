// The pairing game's board without its models: the tile numbering and door kinds, the
// deal's statistics per difficulty (and for difficulties outside 1-3), the pick rules,
// comparing, the timed un-matching and the selector's edges.
#include "Glowmarsh/objects/minigames/PairingBoard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <map>
#include <set>

namespace {

// Picture -> how many tiles hold it.
std::map<int, int> Counts(const PairingBoard& board)
{
    // Tile numbers start at 1, and a picture gets its zero entry the first time it is met. The
    // counts therefore add up to kTiles, and the size of the map is the number of different
    // pictures on the board.
    std::map<int, int> counts;
    for (int tile = 1; tile <= PairingBoard::kTiles; ++tile)
        ++counts[board.Picture(tile)];
    return counts;
}

// Two tiles of the same picture, and one of another.
struct Tiles {
    int a, b, other;
};
// Tile 1 is always `a`, and the search runs upward from 2, so `b` is the higher tile of the pair.
// Needs a dealt board: a field whose tile is not found stays 0, which is no tile.
Tiles SameAndOther(const PairingBoard& board)
{
    Tiles t{1, 0, 0};
    for (int tile = 2; tile <= PairingBoard::kTiles; ++tile) {
        // The test for 0 keeps the lowest match, so where a picture has four copies the third and
        // fourth are passed over.
        if (board.Picture(tile) == board.Picture(1) && t.b == 0)
            t.b = tile;
        if (board.Picture(tile) != board.Picture(1) && t.other == 0)
            t.other = tile;
    }
    return t;
}

// Matches every pair of the board by opening partners in turn.
void MatchAll(PairingBoard& board)
{
    // Must be entered with no pick pending, since a tile left picked would take one of the two
    // places. Pairs already matched are skipped. With four copies of a picture, the lowest two go
    // together first and the outer loop reaches the other two later.
    for (int tile = 1; tile <= PairingBoard::kTiles; ++tile) {
        if (board.IsMatched(tile))
            continue;
        for (int other = tile + 1; other <= PairingBoard::kTiles; ++other)
            if (!board.IsMatched(other) && board.Picture(other) == board.Picture(tile)) {
                board.Open(tile);
                board.Open(other);
                // Comparing frees both picks; without it the next pair's Open calls would be
                // refused.
                board.Compare();
                break;
            }
    }
}

}  // namespace

TEST(PairingBoard, TilesAreNumberedByHalvesWithDoorKindsInAChecker)
{
    struct Row {
        int column, row, tile;
    };
    // The left half holds 1-16 and the right half 17-32, each four tiles to a row. Column 5, row 2
    // is in the right half: 17 + 4 x 2 + (5 - 4) = 26.
    constexpr Row kRows[] = {{0, 0, 1},  {3, 0, 4},  {0, 1, 5},  {3, 3, 16}, {4, 0, 17},
                             {7, 0, 20}, {4, 1, 21}, {5, 2, 26}, {7, 3, 32}};
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.tile);
        EXPECT_EQ(PairingBoard::TileAt(r.column, r.row), r.tile);
        EXPECT_EQ(PairingBoard::ColumnOf(r.tile), r.column);
        EXPECT_EQ(PairingBoard::RowOf(r.tile), r.row);
    }
    // These are the tiles whose column and row add up to an even number: tile 6 is at column 1,
    // row 1, and tile 22 at column 5, row 1. Comparing both ways also catches a kind A tile that
    // is not in the set.
    const std::set<int> kindA{1, 3, 6, 8, 9, 11, 14, 16, 17, 19, 22, 24, 25, 27, 30, 32};
    for (int tile = 1; tile <= PairingBoard::kTiles; ++tile)
        EXPECT_EQ(PairingBoard::KindOf(tile) == PairingBoard::DoorKind::A, kindA.count(tile) == 1) << tile;
}

TEST(PairingBoard, DealsFoursAtDifficultyOneAndPairsAtAnyOtherNeverPictureZero)
{
    // Pictures times copies is 32 in each row, so the whole board is filled: 8 x 4 or 16 x 2.
    struct Row {
        int difficulty, pictures, copies;
    };
    // 0, 4 and -1 stand for record values the game refuses; the deal gives them pairs.
    constexpr Row kRows[] = {{1, 8, 4}, {2, 16, 2}, {3, 16, 2}, {0, 16, 2}, {4, 16, 2}, {-1, 16, 2}};
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.difficulty);
        std::array<int, PairingBoard::kPictures> seen{};
        for (unsigned seed = 1; seed <= 200; ++seed) {
            // Seeding before each deal lets a failure be repeated from the seed in its message.
            std::srand(seed);
            PairingBoard board;
            board.Deal(r.difficulty);
            const std::map<int, int> counts = Counts(board);
            ASSERT_EQ(static_cast<int>(counts.size()), r.pictures) << "seed " << seed;
            for (const auto& [picture, count] : counts) {
                ASSERT_GE(picture, 1) << "seed " << seed;  // no empty tile, picture 0 never dealt
                // The picture is used as an index into `seen` below, so both range checks are
                // ASSERTs that leave the test first.
                ASSERT_LE(picture, 25);
                ASSERT_EQ(count, r.copies) << "picture " << picture << ", seed " << seed;
                // Adds one per deal that holds the picture, however many copies it has there.
                ++seen[static_cast<size_t>(picture)];
            }
            EXPECT_EQ(board.MatchedCount(), 0);
            EXPECT_EQ(board.FirstPick(), 0);
        }
        // Over many deals every picture 1-25 comes up, each about equally often.
        EXPECT_EQ(seen[0], 0);
        // Each deal shows `pictures` of the 25. For 8 that is 200 x 8 / 25 = 64 deals per picture,
        // allowed from 38.4 to 89.6; for 16 it is 128, allowed from 76.8 to 179.2.
        const double mean = 200.0 * r.pictures / 25.0;
        for (int picture = 1; picture < PairingBoard::kPictures; ++picture) {
            EXPECT_GT(seen[static_cast<size_t>(picture)], mean * 0.6) << picture;
            EXPECT_LT(seen[static_cast<size_t>(picture)], mean * 1.4) << picture;
        }
    }
}

TEST(PairingBoard, APickedOrMatchedTileDoesNotOpenAgain)
{
    std::srand(7);
    PairingBoard board;
    board.Deal(2);
    const Tiles t = SameAndOther(board);
    // 0 and 33 lie just outside the tiles 1-32; 0 is also what the pick getters give for no pick.
    EXPECT_FALSE(board.Open(0));
    EXPECT_FALSE(board.Open(33));
    EXPECT_TRUE(board.Open(t.a));
    EXPECT_FALSE(board.Open(t.a));  // already the first pick
    EXPECT_EQ(board.FirstPick(), t.a);
    EXPECT_EQ(board.SecondPick(), 0);
    // The early comparison must leave the first pick standing, because the match below is
    // completed with only one more Open.
    EXPECT_FALSE(board.Compare().has_value());  // one pick is free
    EXPECT_TRUE(board.Open(t.b));
    EXPECT_FALSE(board.Open(t.other));  // both picks taken
    const auto result = board.Compare();
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->verdict, PairingBoard::Verdict::Match);
    EXPECT_TRUE(board.IsMatched(t.a));
    EXPECT_TRUE(board.IsMatched(t.b));
    EXPECT_EQ(board.FirstPick(), 0);
    // Both picks are empty again here, so only the matched state can refuse these tiles.
    EXPECT_FALSE(board.Open(t.a));  // matched
    EXPECT_FALSE(board.Open(t.b));
}

TEST(PairingBoard, AMismatchLeavesBothClosedAndTheLastMatchIsTold)
{
    std::srand(11);
    PairingBoard board;
    board.Deal(3);
    const Tiles t = SameAndOther(board);
    // The higher tile is opened first, so the checks below tell the order of opening from the
    // order of tile numbers.
    board.Open(t.other);
    board.Open(t.a);
    const auto miss = board.Compare();
    ASSERT_TRUE(miss.has_value());
    EXPECT_EQ(miss->verdict, PairingBoard::Verdict::Mismatch);
    EXPECT_EQ(miss->first, t.other);
    EXPECT_EQ(miss->second, t.a);
    EXPECT_EQ(board.MatchedCount(), 0);
    EXPECT_TRUE(board.Open(t.a));  // free again

    // The first board still has a pick open from the line above, so the full match is played on a
    // fresh one.
    PairingBoard full;
    full.Deal(1);
    MatchAll(full);
    EXPECT_EQ(full.MatchedCount(), PairingBoard::kTiles);
}

TEST(PairingBoard, UnmatchingClosesOneMatchedPairLowerTileFirst)
{
    std::srand(5);
    PairingBoard board;
    board.Deal(3);
    EXPECT_FALSE(board.Unmatch().has_value());  // nothing matched
    const Tiles t = SameAndOther(board);
    // Opened higher tile first, so `lower` and `higher` must come from the tile numbers and not
    // from the order of the picks.
    board.Open(t.b);
    board.Open(t.a);
    board.Compare();
    const auto pair = board.Unmatch();
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->lower, std::min(t.a, t.b));
    EXPECT_EQ(pair->higher, std::max(t.a, t.b));
    EXPECT_EQ(board.MatchedCount(), 0);

    MatchAll(board);
    // Sixteen pairs are matched and ten are closed, so a pair is there in each round: 30 tiles
    // stay matched after the first and 12 after the last.
    for (int round = 0; round < 10; ++round) {
        const auto closed = board.Unmatch();
        ASSERT_TRUE(closed.has_value());
        EXPECT_LT(closed->lower, closed->higher);
        EXPECT_EQ(board.Picture(closed->lower), board.Picture(closed->higher));
        EXPECT_EQ(board.MatchedCount(), PairingBoard::kTiles - 2 * (round + 1));
    }
}

TEST(PairingBoard, TheSelectorStaysOnTheBoard)
{
    using S = PairingBoard::Step;
    PairingBoard board;
    // The selector works without a deal. In the top left corner these two steps must leave it on
    // tile 1.
    board.MoveSelector(S::Left);
    board.MoveSelector(S::Up);
    EXPECT_EQ(board.SelectedTile(), 1);
    // Ten steps are more than the board has either way, so stopping at the edge shows: wrapping
    // round would end at column 2, row 2 instead of 7 and 3.
    for (int i = 0; i < 10; ++i) {
        board.MoveSelector(S::Right);
        board.MoveSelector(S::Down);
    }
    EXPECT_EQ(board.SelectorColumn(), 7);
    EXPECT_EQ(board.SelectorRow(), 3);
    EXPECT_EQ(board.SelectedTile(), 32);
}
