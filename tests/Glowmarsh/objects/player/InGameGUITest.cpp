// The head-up display on the demo's own movies, loaded onto a real movie stage from the
// installation folder the build lays out: every element the HUD (and the hero's radar
// and death sequence) looks up is there, and after the setters the elements show what
// the design says: hand angles, digit cells, the heart's size, the pop-ups in turn.
#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/objects/player/InGameGUI.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Glowmarsh/objects/DemoInstallation.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Movie/tfShape.h"

namespace {

// Runs a HUD against the harness's movie stage and judges it mainly by the shapes it changes
// there. A value goes in through a setter, Act lets the HUD push it to the stage, and Copies
// fetches the shapes by movie and element name so that ExpectDigit and ExpectRoll can compare
// them. Setters alone are not expected to change a shape, so an Act comes between setting and
// checking. Tests that write to the PU2 widget spend one Act first, because the work Load leaves
// pending draws on the same elements. Time passes only where a test advances the fake clock.
class HudOnDemoMovies : public ::testing::Test {
protected:
    void SetUp() override
    {
        hud.Load(harness.Services());
    }
    void TearDown() override
    {
        // TearDown runs before the fixture's members are destroyed, so the services handed to
        // Unload are still alive.
        hud.Unload(harness.Services());
    }
    // One acting update and the skipped one after it: the HUD works every second call.
    void Act()
    {
        hud.Update(harness.Services());
        hud.Update(harness.Services());
    }
    // Returns up to `count` shapes. A search that finds nothing adds nothing, so the vector can be
    // shorter than asked and the caller has to check its size.
    std::vector<tfShape*> Copies(std::string_view movie, const std::string& element, size_t count)
    {
        MovieStage& stage = harness.fake.movies;
        // FindNextElement moves on from one copy to the next between calls. Clearing the marks
        // makes each search start from the first copy again, whatever an earlier lookup had
        // already found.
        stage.ResetFindMarks();
        std::vector<tfShape*> found;
        for (size_t i = 0; i < count; ++i)
            if (tfShape* shape = stage.FindNextElement(movie, element))
                found.push_back(shape);
        return found;
    }
    // Every copy of the element shows the digit cell [left, right] (in 1024ths).
    void ExpectDigit(std::string_view movie, const std::string& element, float left, float right)
    {
        SCOPED_TRACE(element);
        const std::vector<tfShape*> copies = Copies(movie, element, 2);
        // A failed ASSERT here leaves only this helper, not the test that called it, so the
        // remaining digits are still checked and reported under their own traces.
        ASSERT_EQ(copies.size(), 2u);
        for (const tfShape* e : copies) {
            // Corners 0 and 3 share the left edge and 1 and 2 the right. The clock's 5, cell 538
            // to 602, therefore expects U values of about 0.5254 and 0.5879.
            EXPECT_FLOAT_EQ(e->U(0), left / 1024.0f);
            EXPECT_FLOAT_EQ(e->U(1), right / 1024.0f);
            EXPECT_FLOAT_EQ(e->U(2), right / 1024.0f);
            EXPECT_FLOAT_EQ(e->U(3), left / 1024.0f);
            EXPECT_FLOAT_EQ(e->V(0), 0.0f);
            EXPECT_FLOAT_EQ(e->V(2), 1.0f);
        }
    }
    void ExpectRoll(std::string_view movie, const std::string& element, float degrees)
    {
        SCOPED_TRACE(element);
        const std::vector<tfShape*> copies = Copies(movie, element, 2);
        ASSERT_EQ(copies.size(), 2u);
        for (const tfShape* e : copies)
            EXPECT_FLOAT_EQ(e->Roll(), degrees);
    }

    // Declared before `hud` so that it is destroyed after it: members go in reverse order.
    ObjectHarness harness;
    InGameGUI hud;

private:
    // Built after the harness and the HUD but before SetUp runs, so it is already in place when
    // Load is called.
    InDemoInstallation m_installation;
};

constexpr std::string_view kTime = MovieNames::kHudTime;
constexpr std::string_view kHeart = MovieNames::kHudHeart;
constexpr std::string_view kPoints = MovieNames::kHudPoints;
constexpr std::string_view kBar = MovieNames::kHudBottomBar;
constexpr std::string_view kPu2 = MovieNames::kHudPowerUp2;

}  // namespace

TEST_F(HudOnDemoMovies, EveryElementLookedUpByNameIsThereTwice)
{
    struct Row {
        std::string_view movie;
        std::vector<std::string> elements;
    };
    std::vector<Row> rows = {
        {MovieNames::kHudMessage, {"INGAMEGUI_MESSAGE_TEXT"}},
        {kHeart, {"INGAMEGUI_HEART_HEART", "INGAMEGUI_HEART_DIAL", "INGAMEGUI_HEART_LIVES"}},
        {kTime, {"INGAMEGUI_TIME_SECONDS", "INGAMEGUI_TIME_HAND", "INGAMEGUI_TIME_LCD_SECONDUNITS",
                 "INGAMEGUI_TIME_LCD_SECONDTENS", "INGAMEGUI_TIME_LCD_MINUTEUNITS", "INGAMEGUI_TIME_LCD_MINUTETENS",
                 "INGAMEGUI_TIME_LCD_BONUSMINUTETENS", "INGAMEGUI_TIME_LCD_BONUSMINUTEUNITS",
                 "INGAMEGUI_TIME_LCD_BONUSSECONDTENS", "INGAMEGUI_TIME_LCD_BONUSSECONDUNITS"}},
        {MovieNames::kHudPowerUp1, {"INGAMEGUI_PU1_BACK", "INGAMEGUI_PU1_TIMER", "INGAMEGUI_PU1_ICON"}},
        {kPu2, {"INGAMEGUI_PU2_BACK", "INGAMEGUI_PU2_TIMER", "INGAMEGUI_PU2_ICON", "INGAMEGUI_PU2_X",
                "INGAMEGUI_PU2_COUNTTENS", "INGAMEGUI_PU2_COUNTUNITS"}},
        {kBar, {"INGAMEGUI_BB_WUMPSAVEDTENS", "INGAMEGUI_BB_WUMPSAVEDUNITS", "INGAMEGUI_BB_WUMPTOTALTENS",
                "INGAMEGUI_BB_WUMPTOTALUNITS"}},
        {kPoints, {"INGAMEGUI_POINTS_SCORE_MILLIONS", "INGAMEGUI_POINTS_SCORE_HUNDTHOUS",
                   "INGAMEGUI_POINTS_SCORE_TENTHOUS", "INGAMEGUI_POINTS_SCORE_THOUSANDS",
                   "INGAMEGUI_POINTS_SCORE_HUNDREDS", "INGAMEGUI_POINTS_SCORE_TENS", "INGAMEGUI_POINTS_SCORE_UNITS"}},
        {MovieNames::kHudRadar, {"INGAMEGUI_RADAR_DIRECTIONS", "INGAMEGUI_RADAR_PING_BK", "INGAMEGUI_RADAR_PING_01",
                                 "INGAMEGUI_RADAR_PING_02", "INGAMEGUI_RADAR_PING_03", "INGAMEGUI_RADAR_PING_GLOW_01",
                                 "INGAMEGUI_RADAR_PING_GLOW_02", "INGAMEGUI_RADAR_PING_GLOW_03",
                                 "INGAMEGUI_RADAR_PING_GLOW_04"}},
        {InGameGUI::kLifeLostMovie, {"TEETH_BITE", "DEATH_LIFELOST_ANIM", "DEATH_LIFELOST_FADEIN_ANIM",
                                "LEVEL_LIFELOST_FADEOUT_ANIM"}},
        {InGameGUI::kLifeRestoredMovie, {"SPARKLE_ROTATE", "DEATH_LIFERESTORED_ANIM", "DEATH_LIFERESTORED_FADEIN_ANIM",
                                    "LEVEL_LIFERESTORED_FADEOUT_ANIM"}},
    };
    // Adds 60 rows, three kinds of 20, numbered with two digits from 01: GOAL gives
    // INGAMEGUI_RADAR_GOAL_01 to INGAMEGUI_RADAR_GOAL_20.
    for (const char* kind : {"GOAL", "REWARD", "MINION"})
        for (int i = 1; i <= 20; ++i) {
            // The longest name, with REWARD or MINION, takes 25 characters and the terminator, so
            // 40 is enough.
            char name[40];
            std::snprintf(name, sizeof name, "INGAMEGUI_RADAR_%s_%02d", kind, i);
            rows.push_back({MovieNames::kHudRadar, {name}});
        }
    for (const Row& row : rows)
        for (const std::string& element : row.elements) {
            SCOPED_TRACE(std::string(row.movie) + " | " + element);
            // A multi-line text answers every query itself; animations are found once.
            const bool once = element.ends_with("_ANIM") || element == "TEETH_BITE" || element == "SPARKLE_ROTATE" ||
                              element == "INGAMEGUI_MESSAGE_TEXT";
            // Two are asked for even where one is enough. The count is compared only for ordinary
            // elements, as the text would give two answers and an animation one.
            const std::vector<tfShape*> copies = Copies(row.movie, element, 2);
            ASSERT_FALSE(copies.empty());
            if (!once) {
                EXPECT_EQ(copies.size(), 2u);
            }
        }
    for (size_t i = 0; i < InGameGUI::kPopups; ++i) {
        const std::string movie(InGameGUI::PopupMovie(i));
        SCOPED_TRACE(movie);
        EXPECT_EQ(Copies(movie.c_str(), "POINTS_ANIM", 1).size(), 1u);
    }
    for (const std::string_view movie :
         {MovieNames::kMap, InGameGUI::kRestoreHealthMovie, MiniGameContent::Bat::kSightMovie}) {
        SCOPED_TRACE(movie);
        EXPECT_NE(harness.fake.movies.FindElement(movie, movie), nullptr) << "a movie answers to its own name";
    }
}

TEST_F(HudOnDemoMovies, EveryPictureTheMoviesNameIsInTheInstallation)
{
    // The first entry spells out std::pair because the loop takes its element type from it; the
    // bare braces after it could not give one.
    for (const auto& [movie, element] : {std::pair{kHeart, "INGAMEGUI_HEART_HEART"}, {kTime, "INGAMEGUI_TIME_FACE"},
                                         {kTime, "INGAMEGUI_TIME_LCD_SECONDUNITS"}, {kPu2, "INGAMEGUI_PU2_ICON"},
                                         {kBar, "INGAMEGUI_BB_WUMPET"}, {kPoints, "INGAMEGUI_POINTS_SCORE_UNITS"},
                                         {MovieNames::kHudRadar, "INGAMEGUI_RADAR_DIRECTIONS"}}) {
        SCOPED_TRACE(element);
        const std::vector<tfShape*> copies = Copies(movie, element, 1);
        ASSERT_EQ(copies.size(), 1u);
        const std::string& picture = copies[0]->TextureName();
        // An empty name must fail before it is resolved, because exists is also true of a folder.
        ASSERT_FALSE(picture.empty());
        EXPECT_TRUE(std::filesystem::exists(PathResolver::Resolve(picture))) << picture;
    }
}

TEST_F(HudOnDemoMovies, TwoMinutesFiveSecondsTurnTheHandsAndShowTheDigits)
{
    // 2:05 is 125000 ms and the bonus time 13:47 is 827000 ms. The eight digits are mostly
    // different, so a swapped place or a mixed-up clock shows.
    hud.SetTimeLeft((2 * 60 + 5) * 1000);
    hud.SetBonusTimeLeft((13 * 60 + 47) * 1000);
    Act();
    // Six degrees a second, turned negative: 5 * 6 gives -30.
    ExpectRoll(kTime, "INGAMEGUI_TIME_SECONDS", -30.0f);
    ExpectRoll(kTime, "INGAMEGUI_TIME_HAND", 103.5f);
    // Clock table: 0 is 24-88, 2 is 230-294, 5 is 538-602.
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_SECONDTENS", 24, 88);
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_SECONDUNITS", 538, 602);
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_MINUTETENS", 24, 88);
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_MINUTEUNITS", 230, 294);
    // Bonus clock table: 1 is 130-194, 3 is 336-400, 4 is 440-504, 7 is 752-816.
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_BONUSMINUTETENS", 130, 194);
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_BONUSMINUTEUNITS", 336, 400);
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_BONUSSECONDTENS", 440, 504);
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_BONUSSECONDUNITS", 752, 816);

    // A whole number of minutes brings the second hand back to 0, which also shows that the
    // earlier -30 does not stay behind.
    hud.SetTimeLeft(40 * 60 * 1000);
    Act();
    ExpectRoll(kTime, "INGAMEGUI_TIME_HAND", -22.5f);
    ExpectRoll(kTime, "INGAMEGUI_TIME_SECONDS", 0.0f);
    // The tens digit is 4. Its cell on this clock starts at 436, while the bonus clock's 4 starts
    // at 440, so the two tables cannot be exchanged.
    ExpectDigit(kTime, "INGAMEGUI_TIME_LCD_MINUTETENS", 436, 500);
}

TEST_F(HudOnDemoMovies, TheDialFollowsHealthAndTheHeartBeatsBetween70And80)
{
    struct Case {
        float health;
        float dial;
    };
    // The three cases lie on one line, 1.35 degrees back for each point of health lost: at 50 that
    // is 50 * 1.35 = 67.5.
    for (const Case& c : {Case{100.0f, 0.0f}, Case{50.0f, -67.5f}, Case{0.0f, -135.0f}}) {
        SCOPED_TRACE(c.health);
        hud.SetHealth(c.health);
        // Both start outside the range, so the first width replaces them. If no heart were found
        // they would stay as they are, and the swing check below would fail with -1000.
        float smallest = 1000.0f, largest = 0.0f;
        // 400 updates with no clock advance in the loop, so the beat is expected to move on with
        // the updates.
        for (int i = 0; i < 200; ++i) {
            Act();
            for (const tfShape* heart : Copies(kHeart, "INGAMEGUI_HEART_HEART", 2)) {
                EXPECT_FLOAT_EQ(heart->Width(), heart->Height());
                smallest = std::min(smallest, heart->Width());
                largest = std::max(largest, heart->Width());
            }
        }
        // The small margin allows for rounding in a width that changes in float steps.
        EXPECT_GE(smallest, 70.0f - 1e-3f);
        EXPECT_LE(largest, 80.0f + 1e-3f);
        // Asks for more than 9 of the possible 10, since the beat need not land exactly on both
        // ends.
        EXPECT_GT(largest - smallest, 9.0f) << "the heart swings through its whole range";
        ExpectRoll(kHeart, "INGAMEGUI_HEART_DIAL", c.dial);
    }
}

TEST_F(HudOnDemoMovies, ScoreLivesBottomBarAndCountShowTheirDigits)
{
    // The first acting update draws everything Load marked, the health power-up's
    // count on the shared PU2 digits last; the values below come after it.
    Act();
    hud.SetScore(1234567);
    hud.SetLives(7);
    hud.SetWumpetsSaved(3);
    hud.SetWumpetsTotal(12);
    hud.SetPowerUp2Count(42);
    // Unlike the score, the lives and the bottom bar, the count is given a refresh of its own
    // between its setter and the update.
    hud.RefreshPowerUp2Count();
    Act();
    // Score table, digits 1 to 7.
    constexpr float kScore[7][2] = {{118, 182}, {222, 286}, {322, 386}, {426, 490},
                                    {530, 594}, {630, 694}, {734, 798}};
    // In the same order as kScore, so entry i belongs to digit i + 1 of 1234567: MILLIONS shows 1
    // and UNITS shows 7.
    const char* places[7] = {"MILLIONS", "HUNDTHOUS", "TENTHOUS", "THOUSANDS", "HUNDREDS", "TENS", "UNITS"};
    for (int i = 0; i < 7; ++i)
        ExpectDigit(kPoints, std::string("INGAMEGUI_POINTS_SCORE_") + places[i], kScore[i][0], kScore[i][1]);
    // Each widget has its own cell table: 7 starts at 744 here but at 734 in the score.
    ExpectDigit(kHeart, "INGAMEGUI_HEART_LIVES", 744, 808);
    // This 0 is 68 wide where the other cells checked here are 64, so its right edge cannot be
    // worked out from the left.
    ExpectDigit(kBar, "INGAMEGUI_BB_WUMPSAVEDTENS", 24, 92);
    ExpectDigit(kBar, "INGAMEGUI_BB_WUMPSAVEDUNITS", 328, 392);
    // The fraction belongs to this table's 1; rounding it to 128 would fail the float comparison.
    ExpectDigit(kBar, "INGAMEGUI_BB_WUMPTOTALTENS", 128.24f, 192.24f);
    ExpectDigit(kBar, "INGAMEGUI_BB_WUMPTOTALUNITS", 226, 290);
    ExpectDigit(kPu2, "INGAMEGUI_PU2_COUNTTENS", 436, 500);
    ExpectDigit(kPu2, "INGAMEGUI_PU2_COUNTUNITS", 232, 296);

    hud.SetScore(0);
    // A score of 0 must still write all seven places, both to draw the leading zeros and to
    // replace the digits of 1234567.
    Act();
    for (const char* place : places)
        ExpectDigit(kPoints, std::string("INGAMEGUI_POINTS_SCORE_") + place, 18, 82);
}

TEST_F(HudOnDemoMovies, PowerUpTwoShownLightsItsWidget)
{
    Act();  // the health power-up's look, shared with PU2, applied once after Load
    hud.SetPowerUp2Shown(true);
    hud.RefreshPowerUp2Shown();
    Act();
    // Component 0 tells a lit icon (1.0) from a grey one (0.33), while component 3 shows or hides
    // the count digits (1.0 or 0.0).
    for (const tfShape* icon : Copies(kPu2, "INGAMEGUI_PU2_ICON", 2))
        EXPECT_FLOAT_EQ(icon->FillColour()[0], 1.0f);
    for (const tfShape* count : Copies(kPu2, "INGAMEGUI_PU2_COUNTUNITS", 2))
        EXPECT_FLOAT_EQ(count->FillColour()[3], 1.0f);
    hud.SetPowerUp2Shown(false);
    hud.RefreshPowerUp2Shown();
    Act();
    for (const tfShape* icon : Copies(kPu2, "INGAMEGUI_PU2_ICON", 2))
        EXPECT_FLOAT_EQ(icon->FillColour()[0], 0.33f) << "a grey icon";
    for (const tfShape* count : Copies(kPu2, "INGAMEGUI_PU2_COUNTUNITS", 2))
        EXPECT_FLOAT_EQ(count->FillColour()[3], 0.0f);
}

TEST_F(HudOnDemoMovies, PopUpsTakeTheirMoviesInTurnAndGoAfter1500Ms)
{
    MovieStage& stage = harness.fake.movies;
    Act();  // the first update shows the HUD
    // Nine calls for eight movies: the last, call 8, wraps round to movie 0, which was first shown
    // 800 ms earlier.
    for (int call = 0; call < 9; ++call) {
        SCOPED_TRACE(call);
        hud.ShowScorePopup(10, stage);
        const size_t expected = static_cast<size_t>(call % 8);
        EXPECT_TRUE(stage.IsShown(InGameGUI::PopupMovie(expected)));
        EXPECT_TRUE(hud.IsPopupActive(expected));
        harness.fake.clock.AdvanceMs(100);
    }
    // ADD10_1 came back at 800 ms: its clock started again, so it outlives ADD10_2.
    harness.fake.clock.AdvanceMs(750);  // ADD10_2 shown 1550 ms ago, ADD10_1 850 ms ago
    // The clock now stands at 900 + 750 = 1650 ms. Expired pop-ups are taken down by the update,
    // so Act has to come before the checks.
    Act();
    EXPECT_FALSE(stage.IsShown(InGameGUI::PopupMovie(1)));
    EXPECT_TRUE(stage.IsShown(InGameGUI::PopupMovie(0)));
    // At 2650 ms even the latest one, movie 0 shown again at 800 ms, is 1850 ms old.
    harness.fake.clock.AdvanceMs(1000);
    Act();
    for (size_t i = 0; i < 8; ++i)
        EXPECT_FALSE(stage.IsShown(InGameGUI::PopupMovie(i))) << i;

    // The two movies for 20 points follow the eight for 10 and take turns separately: 8, 9, then 8
    // again.
    const size_t add20 = 8;
    for (size_t expected : {add20, add20 + 1, add20}) {
        hud.ShowScorePopup(20, stage);
        EXPECT_TRUE(stage.IsShown(InGameGUI::PopupMovie(expected)));
    }
    // Counted just before the call, because the pop-ups for 20 points are still up.
    const size_t shown = stage.ShownCount();
    hud.ShowScorePopup(50, stage);
    EXPECT_EQ(stage.ShownCount(), shown) << "no pop-up for 50 points";
}
