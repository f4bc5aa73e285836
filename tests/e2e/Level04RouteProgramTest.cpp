// The fourth demo level won on the real game from its first frame by its route (see
// Level04Route.h), replayed on the test clock the way the launcher starts it in the
// demo mission, with no points carried in: the sequence machine, the brick machine, the
// move puzzle and the hammer puzzle are each won on the player's keys, the hero walks on
// into the exit, and the game ends the session in victory with the level's score.
#include "Handover/SessionRequest.h"
#include "e2e/PlayedLevel.h"
#include "e2e/routes/Level04Route.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// The whole level takes some 15000 frames: minutes of play even on an idle machine, so
// its end is waited for as long as the test has.

class Level04RouteWalk : public PlayedLevel {
protected:
    Level04RouteWalk()
    {
        m_capturePrefix = "level04_route_";
        // Judged by its end alone: some 15,000 frames that nobody sees.
        m_drawn = Drawn::Nothing;
    }
};

}  // namespace

TEST_F(Level04RouteWalk, TheRouteWinsTheLevelFromItsFirstFrame)
{
    const KeyScript script = Level04Route::Script();
    // As the launcher asks for the mission's fourth level: its file and its awards.
    SessionRequest request;
    request.sessionFile = "Level04.map";
    request.carriedPoints = 0;
    request.bronzeScore = 1000;
    request.silverScore = 2000;
    request.goldScore = 3000;
    request.greenScore = 4000;
    ASSERT_TRUE(PlayScripted(request, script.Text(), Level04Route::kFrameMs)) << Stderr();

    ASSERT_TRUE(m_game.WaitExit(HangBound::UntilTestDeadlineMs()).has_value()) << "the level was not won" << Stderr();
    EXPECT_EQ(Markers(), std::set<std::string>{"vict.tmp"}) << Stderr();
    const std::vector<int32_t> fields = ScoreFields();
    ASSERT_EQ(fields.size(), 4u);
    EXPECT_EQ(fields[1], 900000) << "the level's time";
    EXPECT_GT(fields[2], 0) << "won within it";
}
