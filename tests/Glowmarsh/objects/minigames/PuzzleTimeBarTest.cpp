// The timed puzzles' time bar on the demo's own movie: both clocks slide from y = 493
// with all the time left to 166 with none, in proportion to the time left, keeping
// where they stand across.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>

#include "BuildPaths.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/minigames/PuzzleTimeBar.h"
#include "support/InstallationFolder.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"

namespace {

TEST(PuzzleTimeBar, PlacesBothClocksByTheTimeLeft)
{
    InstallationFolder folder;
    const std::filesystem::path ui = std::filesystem::path(GLOWMARSH_SOURCE_DIR) / "data/Data/UI";
    // The movie is loaded below by a path under Data\UI, so the folder has to be filled before
    // that.
    std::filesystem::copy(ui, folder / "Data/UI", std::filesystem::copy_options::recursive);
    ObjectHarness harness;
    FakeServices& fake = harness.fake;
    MovieStage& movies = fake.movies;
    movies.LoadMovie(MovieNames::kPuzzleTime, "Data\\UI\\Common\\ZEP_Puzzle_Time.tfm", fake.textures, fake.sounds,
                     fake.input);
    PuzzleTimeBar bar;
    bar.Show(movies);
    ASSERT_TRUE(movies.IsShown(MovieNames::kPuzzleTime));
    // Both clocks have the same element name, and each find moves on to the next one. Clearing the
    // marks makes the search begin at the first; the braced list runs its calls from left to
    // right.
    movies.ResetFindMarks();
    const std::array<tfShape*, 2> clocks = {movies.FindNextElement(MovieNames::kPuzzleTime, "PUZZLE_TIME_CLOCK"),
                                            movies.FindNextElement(MovieNames::kPuzzleTime, "PUZZLE_TIME_CLOCK")};
    // ASSERTs, because both pointers are followed from here on.
    ASSERT_NE(clocks[0], nullptr);
    ASSERT_NE(clocks[1], nullptr);
    // Read before the first Place, to compare with afterwards.
    const std::array<float, 2> xs = {clocks[0]->X(), clocks[1]->X()};

    struct Row {
        const char* what;
        int32_t timeLimitMs;
        double elapsedMs;
        float y;  // 166 + 327 x (limit - elapsed) / limit
    };
    // A quarter left of 120000 gives 166 + 327 x 30000 / 120000 = 247.75. Past the limit the time
    // left is negative and is not held at the foot: 166 - 3.27 = 162.73. A limit of 0 cannot be
    // divided by and must give 166.
    const Row rows[] = {
        {"all the time left", 60000, 0.0, 493.0f},
        {"half of it", 60000, 30000.0, 329.5f},
        {"a quarter of a longer limit", 120000, 90000.0, 247.75f},
        {"a millisecond in", 1000, 1.0, 492.673f},
        {"none left", 60000, 60000.0, 166.0f},
        {"past the limit, the last update before the loss", 100000, 101000.0, 162.73f},
        {"no limit at all: at the foot", 0, 500.0, 166.0f},
    };
    // One bar serves all the rows, so Place has to set the height outright and not shift it from
    // the last one.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_NEAR(bar.ClockY(row.timeLimitMs, row.elapsedMs), row.y, 1e-3f);
        bar.Place(row.timeLimitMs, row.elapsedMs);
        for (size_t i = 0; i < clocks.size(); ++i) {
            EXPECT_NEAR(clocks[i]->Y(), row.y, 1e-3f);
            // Compared exactly, since Place must not touch X at all.
            EXPECT_EQ(clocks[i]->X(), xs[i]);
        }
    }
}

}  // namespace
