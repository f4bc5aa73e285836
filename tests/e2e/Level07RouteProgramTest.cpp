// The seventh demo level's winning route replayed on the real game, started the way the
// launcher starts it in the demo mission (points carried in from the six levels before,
// the mission's medal thresholds): the crossbow mounted and its five bats shot down with
// no harm to the hero, every picture of the pairing wall matched, every arrow of the
// rotating walkway's six waves answered, and the level won at the exit before the
// balloon; Jump on the win screen ends the session in victory with the level's score.
#include "e2e/routes/Level07Route.h"
#include "e2e/GamesCavernPixels.h"
#include "e2e/PlayedLevel.h"
#include "Handover/SessionRequest.h"
#include "Handover/SessionResult.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {


class Level07Walk : public PlayedLevel {
protected:
    Level07Walk() { m_capturePrefix = "level07_route_"; }

    // Inside the head-up display's corners and top row.
    static int Inside(const Capture& c, bool (*test)(const uint8_t*))
    {
        return Count(c, c.width / 5, c.height / 6, c.width * 4 / 5, c.height * 5 / 6, test);
    }
    static int Middle(const Capture& c, bool (*test)(const uint8_t*))
    {
        return Count(c, c.width * 2 / 5, c.height * 2 / 5, c.width * 3 / 5, c.height * 3 / 5, test);
    }
};

// The launcher's walk plays the route without pictures: the same keys on the same
// frames, the pictures' F12 presses aside.
TEST(Level07Route, ThePicturesLeaveTheKeysAsTheyAre)
{
    Level07Route::Shots shots;
    const std::string pictured = Level07Route::ScriptWithPictures(shots).Text();
    std::istringstream lines(pictured);
    std::string keys;
    int f12 = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with(" F12"))
            ++f12;
        else
            keys += line + "\n";
    }
    EXPECT_EQ(f12, 7);
    EXPECT_EQ(keys, Level07Route::Script().Text());
    EXPECT_EQ(Level07Route::ScriptWithPictures(shots).Frame(), Level07Route::Script().Frame());
}

TEST_F(Level07Walk, TheRouteWinsTheLevelOnTheMissionsRequest)
{
    Level07Route::Shots route;
    const KeyScript script = Level07Route::ScriptWithPictures(route);
    SessionRequest request;
    request.sessionFile = "Level07.map";
    request.carriedPoints = 8500;
    request.bronzeScore = 1000;
    request.silverScore = 2000;
    request.goldScore = 3000;
    request.greenScore = 4000;
    ASSERT_TRUE(PlayScripted(request, script.Text(), Level07Route::kFrameMs)) << Stderr();

    // Some 220 s on the test clock; a loaded machine plays it slower, the same way. The
    // last picture comes a few seconds before the route's end.
    const std::vector<Capture> shots = Screenshots(script.Shots(), HangBound::UntilTestDeadline());
    ASSERT_EQ(shots.size(), static_cast<size_t>(script.Shots())) << Stderr();
    const std::pair<int, const char*> kept[] = {{route.mounted, "mounted"}, {route.batsDone, "bats_done"},
                                               {route.pairing, "pairing"},  {route.matched, "matched"},
                                               {route.wave, "wave"},         {route.crossed, "crossed"},
                                               {route.won, "won"}};
    for (const auto& [shot, name] : kept)
        Keep(shots.at(static_cast<size_t>(shot)), name);

    EXPECT_GT(Middle(shots[route.mounted], GamesCavernPixels::IsSight), 40) << "the crossbow's sight";
    EXPECT_LT(Middle(shots[route.batsDone], GamesCavernPixels::IsSight), 10) << "the crossbow left";
    // The wall of tiles, the display hidden; the wall sunk, the display back.
    const auto onTheWall = [](const Capture& c) {
        return Count(c, 0, c.height / 6, c.width, c.height * 7 / 8, GamesCavernPixels::IsShadedYellow);
    };
    EXPECT_GT(onTheWall(shots[route.pairing]), onTheWall(shots[route.matched]) + 1000) << "the selector on the wall";
    EXPECT_GT(Inside(shots[route.wave], GamesCavernPixels::IsShadedYellow),
              Inside(shots[route.crossed], GamesCavernPixels::IsShadedYellow) + 2000)
        << "the arrow icons in the arena";
    EXPECT_GT(PixelsApart(shots[route.crossed], shots[route.won]), static_cast<size_t>(kWidth * kHeight / 4))
        << "the win screen";

    // Jump on the win screen ends the session in victory.
    ASSERT_TRUE(m_game.WaitExit(HangBound::OneWaitMs()).has_value()) << "the session did not end" << Stderr();
    EXPECT_EQ(Markers(), std::set<std::string>{"vict.tmp"}) << Stderr();
    const std::string bytes = Text("Data/Profiles/score.tmp");
    SessionResult result;
    ASSERT_TRUE(SessionResult::Parse({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, result));
    EXPECT_EQ(result.timeLimitMs, 900000);
    EXPECT_GT(result.timeLeftMs, 900000 - script.Frame() * Level07Route::kFrameMs) << "won within the route's time";
    EXPECT_EQ(result.wumpetsSaved, 0);
    // The five bats killed count with the time left (and the bonus time left on top).
    EXPECT_GE(result.levelScore, 500 + result.timeLeftMs / 1000 * 5);
    EXPECT_EQ(Stderr().find("timed out"), std::string::npos);
}

}  // namespace
