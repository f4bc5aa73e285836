// The end of a level on the real hero: runs to the exit box with their score.tmp, the
// medal by the request's thresholds, the Wumpet check, the three losses, and a
// score.tmp that cannot be written.
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/player/HeroRulesFixture.h"

#include <filesystem>
#include <functional>
#include <string>

#include "support/HeroProbe.h"
#include "torvStatic/Input/InputDevice.h"

namespace {

// Plays levels to their end on the real hero and checks what the win or the loss leaves behind:
// score.tmp, the texts of the win screen, the movies shown and the controls. The first test works
// out the expected score from the harness clock, while the others put the hero in or near the exit
// box and look at one outcome. Loading gives a new hero, so tests that run several levels remove
// the old objects first and read the hero pointer after the load.
constexpr int kForward = InputDevice::kActionForward;
constexpr int kPowerUp2 = InputDevice::kActionPowerUp2;

// One row of the score test. The counts are fed to the hero as messages, key presses or calls, and
// the same counts go into the expected score, so the row holds both the input and the basis of the
// result.
struct ExitRun {
    const char* what;
    uint32_t waitMs;     // standing still before the run
    int saved;           // Wumpets freed on the way
    int livesLost;       // lives lost in the death scene before the run
    int items;           // health items taken
    int bonusSeconds;    // bonus time picked up
    // An opt-out costs 2500 points, so the last row has 1000 + 250 - 2500 = -1250 points before
    // its time is counted.
    int optOuts;
    int32_t points;      // awarded on the way
};
constexpr ExitRun kRuns[] = {
    {"straight to the exit", 0, 0, 0, 0, 0, 0, 0},
    {"after a wait, two Wumpets saved", 5000, 2, 0, 0, 0, 0, 0},
    {"a life lost and a health item taken", 0, 0, 1, 1, 0, 0, 0},
    {"bonus seconds, an opt-out and points", 2000, 1, 0, 0, 10, 1, 250},
};

class HeroLevelEnd : public HeroRulesFixture {};

}  // namespace

TEST_F(HeroLevelEnd, ARunToTheExitWritesTheScoreOfTheTimeUsed)
{
    for (const ExitRun& run : kRuns) {
        SCOPED_TRACE(run.what);
        // Removed first, so that ReadScore cannot pick up the score of the run before.
        std::filesystem::remove(ScoreFile());
        harness.manager.RemoveAll(harness.Services());  // every run in a level of its own
        LoadLevel("    level_time = 60\n    bonus_time = 30\n    lives = 3\n    powerup1 = 2", ExitAt(-20.0f));
        harness.RunMs(run.waitMs);
        for (int i = 0; i < run.livesLost; ++i) {
            ASSERT_TRUE(harness.Post(10320, "SuperWumpet"));
            // The level clock goes on through the scene: the elapsed time below has no allowance
            // for it.
            ASSERT_TRUE(RunDeathScene());
        }
        for (int i = 0; i < run.items; ++i) {
            // The item key waits 200 ms between presses, so 300 ms lets the press count.
            harness.RunMs(300);
            harness.Press(kPowerUp2);
            harness.Frame();
        }
        // Messages as the level's scripts and pickups send them.
        const std::pair<int32_t, int> messages[] = {{10392, run.saved}, {10369, run.bonusSeconds}, {10381, run.points}};
        for (const auto& [id, amount] : messages) {
            // A count of zero sends no message, so such a row tests a level in which the event did
            // not happen.
            if (amount != 0) {
                ASSERT_TRUE(harness.Post(id, "SuperWumpet " + std::to_string(amount)));
            }
        }
        for (int i = 0; i < run.optOuts; ++i)
            hero->AddOptOut();
        harness.RunMs(1200);  // the points count a second after their award

        // The time left at the win is the clock's reading of the frame before: the
        // exit request is served before the clock's step.
        harness.Hold(kForward);
        double previousMs = harness.NowMs();
        // The time is stored on each look that finds no win, so at the win previousMs still holds
        // the reading one frame earlier.
        ASSERT_TRUE(harness.RunUntil([&] {
            if (HeroProbe(*hero).IsLevelWon())
                return true;
            previousMs = harness.NowMs();
            return false;
        }, 20000));
        harness.ReleaseAll();
        // Both limits include the 4 s lead-in and grow with the bonus seconds. The last row gets
        // (60 + 4 + 10) * 1000 = 74000 ms here and 44000 ms for the bonus.
        const int32_t limitMs = (60 + 4 + run.bonusSeconds) * 1000;
        const int32_t bonusLimitMs = (30 + 4 + run.bonusSeconds) * 1000;
        const int32_t elapsed = static_cast<int32_t>(previousMs - clockStartMs);
        const int32_t timeLeft = limitMs - elapsed;
        // A bonus that has run out counts as zero and takes nothing from the score.
        const int32_t bonusLeft = std::max(bonusLimitMs - elapsed, 0);
        // The divisions drop part seconds before the points are counted. With 61983 ms left the
        // time gives 61 * 5 = 305 points, and a bonus of 31983 ms gives 31 * 10 = 310.
        const int32_t score = run.items * -100 + timeLeft / 1000 * 5 + bonusLeft / 1000 * 10 + run.livesLost * -1000 +
                              run.optOuts * -2500 + run.saved * 1000 + run.points;

        std::array<int32_t, 4> fields{};
        ASSERT_TRUE(ReadScore(fields));
        EXPECT_EQ(fields[0], score);
        EXPECT_EQ(fields[1], (60 + run.bonusSeconds) * 1000) << "the limit without the 4000 ms lead-in";
        EXPECT_EQ(fields[2], timeLeft);
        EXPECT_EQ(fields[3], run.saved);
        EXPECT_EQ(Texts(MovieNames::kLevelWin, "LEVEL_WIN_TOTAL_POINTS").front(), std::to_string(score));
        EXPECT_EQ(HeroProbe(*hero).Lives(), 3 - run.livesLost);
        for (const std::string_view movie :
             {MovieNames::kLevelWin, MovieNames::kLevelWinContinue, MovieNames::kBlackOutLevelWin})
            EXPECT_TRUE(Shown(movie)) << movie;
        EXPECT_FALSE(Shown(MovieNames::kCursor)) << "the flow shows the cursor 10 s later";
        EXPECT_FALSE(HeroProbe(*hero).IsControlEnabled());
        harness.manager.RemoveAll(harness.Services());
    }
}

TEST_F(HeroLevelEnd, TheWinScreenShowsEveryLineAndTheMedalOfTheThresholds)
{
    // With no bonus time the bonus clock has just the 4 s lead-in, and the exit is near enough to
    // be reached early.
    LoadLevel("    level_time = 100\n    bonus_time = 0", ExitAt(-3.0f));
    hero->SetBronzeThreshold(100);
    hero->SetSilverThreshold(200);
    // The bat and the Wumpet alone bring 1100 points, above the 300 for gold. Even with the whole
    // 104 s left the score stays under 1700, far from the 100000 for green.
    hero->SetGoldThreshold(300);
    hero->SetGreenThreshold(100000);
    hero->AddBatKill();
    harness.Post(10392, "SuperWumpet 1");
    harness.Hold(kForward);
    ASSERT_TRUE(harness.RunUntil([&] { return HeroProbe(*hero).IsLevelWon(); }, 10000));
    const int32_t timeLeft = HeroProbe(*hero).GetWinTime();
    const int32_t bonusLeft = hero->Score().BonusLeftAtWinMs();
    // The elapsed time is 104000 less the time left. With 102500 ms left, 1500 ms are used and
    // 2500 ms of the bonus remain.
    EXPECT_EQ(bonusLeft, std::max(4000 - (100000 + 4000 - timeLeft), 0)) << "the bonus runs from the same start";
    EXPECT_EQ(hero->Score().LevelScore(), timeLeft / 1000 * 5 + bonusLeft / 1000 * 10 + 100 + 1000);
    EXPECT_TRUE(Shown(MovieNames::kMedalGold));
    for (const std::string_view other : {MovieNames::kMedalGreen, MovieNames::kMedalSilver, MovieNames::kMedalBronze})
        EXPECT_FALSE(Shown(other)) << other;
    // Seconds below ten need a leading zero: 102500 ms reads 1:42, and 65000 ms reads 1:05.
    const std::string seconds = std::to_string(timeLeft / 1000 % 60);
    const std::string clock = std::to_string(timeLeft / 60000) + ":" + (seconds.size() < 2 ? "0" : "") + seconds;
    struct Line {
        const char* element;
        std::string text;
    };
    // The bonus text can take a fixed "0:0" in front, since at most 4 seconds are left and they
    // fill one digit.
    const Line lines[] = {
        {"LEVEL_WIN_TIME_VALUE", clock},
        {"LEVEL_WIN_TIME_POINTS", std::to_string(timeLeft / 1000 * 5)},
        {"LEVEL_WIN_BONUSTIME_VALUE", "0:0" + std::to_string(bonusLeft / 1000)},
        {"LEVEL_WIN_BONUSTIME_POINTS", std::to_string(bonusLeft / 1000 * 10)},
        {"LEVEL_WIN_WUMPSAVED_VALUE", "1"},
        {"LEVEL_WIN_WUMPSAVED_POINTS", "1000"},
        {"LEVEL_WIN_BATSKILLED_POINTS", "100"},
        {"LEVEL_WIN_LIVESLOST_POINTS", "0"},
        {"LEVEL_WIN_OPTOUTS_POINTS", "0"},
        {"LEVEL_WIN_TOTAL_POINTS", std::to_string(hero->Score().LevelScore())},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.element);
        const std::vector<std::string> texts = Texts(MovieNames::kLevelWin, line.element);
        // An empty list would let the loop below pass without comparing anything, so it is refused
        // first.
        ASSERT_FALSE(texts.empty());
        for (const std::string& text : texts)
            EXPECT_EQ(text, line.text);
    }
}

TEST_F(HeroLevelEnd, TooFewWumpetsFreedSaysHowManyAreMissingAndDoesNotWin)
{
    LoadLevel("    level_time = 100\n    wumpets_to_free = 2", ExitAt(-3.0f));
    hero->SetPosition(0.0f, 0.0f, -3.0f);
    harness.Frames(2);
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "You still need to Free 2 more Wumpets");
    EXPECT_FALSE(HeroProbe(*hero).IsLevelWon());
    // Without a sound device nothing can be playing, so the sound is asked for only where there is
    // one.
    EXPECT_TRUE(Playing("EndOfLevelNotComplete") || !HasSound());

    hero->SetPosition(0.0f, 0.0f, -5.0f);  // into the band around the box: the bar clears
    harness.Frames(2);
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "");
    // One of the two needed Wumpets is now free, so the next visit asks for one more, in the
    // singular.
    harness.Post(10392, "SuperWumpet 1");
    harness.Frames(2);
    hero->SetPosition(0.0f, 0.0f, -3.0f);
    harness.Frames(2);
    EXPECT_EQ(HeroProbe(*hero).Hud().Message(), "You still need to Free 1 more Wumpet");
    EXPECT_FALSE(std::filesystem::exists(ScoreFile()));

    hero->SetPosition(0.0f, 0.0f, -5.0f);
    // The second Wumpet meets the level's demand, and the same step into the box now wins.
    harness.Post(10392, "SuperWumpet 1");
    harness.Frames(2);
    hero->SetPosition(0.0f, 0.0f, -3.0f);
    harness.Frames(2);
    EXPECT_TRUE(HeroProbe(*hero).IsLevelWon());
    EXPECT_TRUE(std::filesystem::exists(ScoreFile()));
}

TEST_F(HeroLevelEnd, EachLossShowsItsScreenAndTheRestartButton)
{
    struct Case {
        const char* what;
        const char* header;
        // Run after the level is loaded. The lambdas capture this, so they reach the hero of the
        // level just loaded and not the one before.
        std::function<void()> lose;
        std::string_view screen;
    };
    const Case cases[] = {
        {"the clock runs out", "    level_time = 1",
         [this] { harness.RunMs(5500); }, MovieNames::kLevelTime},
        {"the last life is lost", "    level_time = 100\n    lives = 0",
         [this] {
             harness.Post(10320, "SuperWumpet");
             harness.Frames(3);
         },
         MovieNames::kLevelLives},
        {"more Wumpets lost than the level can spare", "    level_time = 100\n    wumpets_to_free = 2",
         [this] {
             // Three Wumpets with two needed leave one to spare. The first loss leaves two, still
             // enough; the second leaves one, and the level cannot be won any more.
             hero->AddWumpetsToLevelTotal(3);
             hero->AddWumpetsLost(1, harness.Services());
             EXPECT_FALSE(HeroProbe(*hero).IsLevelLost()) << "one could be spared";
             hero->AddWumpetsLost(1, harness.Services());
         },
         MovieNames::kLevelWumpets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        harness.manager.RemoveAll(harness.Services());
        // Screens left from the case before would otherwise satisfy the Shown checks below.
        harness.fake.movies.HideAll();
        LoadLevel(c.header, ExitAt(-3.0f));
        c.lose();
        EXPECT_TRUE(HeroProbe(*hero).IsLevelLost());
        EXPECT_FALSE(HeroProbe(*hero).IsLevelWon());
        for (const std::string_view movie :
             {c.screen, MovieNames::kLevelRestart, MovieNames::kBlackOut, MovieNames::kCursor})
            EXPECT_TRUE(Shown(movie)) << movie;
        EXPECT_FALSE(HeroProbe(*hero).IsControlEnabled());
        // A level ends once: the exit afterwards wins nothing.
        hero->SetPosition(0.0f, 0.0f, -3.0f);
        harness.Frames(3);
        EXPECT_FALSE(HeroProbe(*hero).IsLevelWon());
        EXPECT_FALSE(std::filesystem::exists(ScoreFile()));
    }
}

TEST_F(HeroLevelEnd, TheHurryUpMusicPlaysInTheLast29Seconds)
{
    if (!HasSound())
        GTEST_SKIP() << "no sound device";
    LoadLevel("    level_time = 30");
    // The limit is 30 + 4 = 34 s. After 4000 ms there are 30 s left, and after 5100 ms 28.9 s,
    // just inside the last 29.
    harness.RunMs(4000);
    EXPECT_FALSE(Playing("TimeRunningOut"));
    harness.RunMs(1100);
    EXPECT_TRUE(Playing("TimeRunningOut"));
}

// A folder where score.tmp cannot be made: the win goes on, and says once why the
// score is not recorded.
TEST_F(HeroLevelEnd, AScoreFileThatCannotBeWrittenIsReportedOnceAndTheWinGoesOn)
{
    std::filesystem::create_directories(ScoreFile());  // a folder in the file's place
    LoadLevel("    level_time = 100", ExitAt(-3.0f));
    // The capture starts before the run, so a report made at the moment of the win is caught.
    testing::internal::CaptureStderr();
    harness.Hold(kForward);
    const bool won = harness.RunUntil([&] { return HeroProbe(*hero).IsLevelWon(); }, 10000);
    harness.RunMs(2000);  // standing in the box keeps nothing asking
    const std::string err = testing::internal::GetCapturedStderr();
    // Checked after the capture has been taken back, so a failed run does not leave stderr
    // redirected.
    ASSERT_TRUE(won);
    EXPECT_TRUE(Shown(MovieNames::kLevelWinContinue));
    size_t lines = 0;
    for (size_t at = err.find("score.tmp] cannot be written"); at != std::string::npos;
         at = err.find("score.tmp] cannot be written", at + 1))
        ++lines;
    // The loop counts how often the message occurs: none would mean a silent failure, and more
    // than one that the hero keeps trying while he stands in the box.
    EXPECT_EQ(lines, 1u) << err;
    EXPECT_TRUE(std::filesystem::is_directory(ScoreFile()));
}
