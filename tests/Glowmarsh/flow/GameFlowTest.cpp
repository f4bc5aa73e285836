// The game flow driven frame by frame without a window: keys are set as the input
// device would set them, time comes from a manual clock behind every stopwatch.
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/flow/GameFlow.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/flow/MedalScreen.h"
#include "Glowmarsh/flow/SessionKind.h"
#include "Glowmarsh/flow/StoryPlaylist.h"
#include "GameFlowSession.h"
#include "Glowmarsh/level/LevelTestFiles.h"
#include "Glowmarsh/level/MovieLoadScreen.h"
#include "torvStatic/Movie/tfShape.h"
#include "torvStatic/Movie/tfShape2DText.h"
#include "support/TempFolder.h"

#include <IL/il.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

TEST(SessionKind, ChosenFromTheFileName)
{
    struct Case {
        const char* name;
        SessionKind kind;
    };
    const Case cases[] = {
        {"Story\\Tale.bml", SessionKind::Story},
        {"Tale.BML", SessionKind::Level},  // the story test is case-sensitive
        {"data\\levels\\credits.map", SessionKind::Credits},
        {"Credits.MAP", SessionKind::Credits},
        {"Other\\Credits.map", SessionKind::Level},
        {"MissComp.map", SessionKind::MissionComplete},
        {"DATA\\LEVELS\\MISSCOMPDEMO.MAP", SessionKind::MissionComplete},
        {"Credits.bml", SessionKind::Story},  // the story row is tested first
        {"Level01.map", SessionKind::Level},
        {"", SessionKind::Level},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseSessionKind(c.name), c.kind);
    }
}

StoryPlaylist ParseText(const std::string& text)
{
    return StoryPlaylist::Parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), "<test>");
}

TEST(StoryPlaylist, MarkersSkippedNamesFromThePath)
{
    const StoryPlaylist playlist =
        ParseText("<sol>\r\nData\\Levels\\Story\\Page1.tfm\r\nstory/page.two.tfm\r\n\r\nNoDot\r\n<EOL>\r\nAfter.tfm");
    ASSERT_EQ(playlist.Count(), 4u);
    EXPECT_EQ(playlist.Pages()[0].path, "Data\\Levels\\Story\\Page1.tfm");
    EXPECT_EQ(playlist.Pages()[0].name, "PAGE1");
    EXPECT_EQ(playlist.Pages()[1].name, "PAGE.TWO");
    EXPECT_EQ(playlist.Pages()[2].name, "NODOT");
    // The last line has no line end and still counts.
    EXPECT_EQ(playlist.Pages()[3].name, "AFTER");
}

TEST(StoryPlaylist, LongLinesStayWholeAndPagesStopAtTheCapacity)
{
    const std::string longPath = "Data\\Levels\\" + std::string(200, 'x') + "\\Long.tfm";
    std::string text = longPath + "\n";
    for (int i = 0; i < 40; ++i)
        text += "P" + std::to_string(i) + ".tfm\n";
    const StoryPlaylist playlist = ParseText(text);
    ASSERT_EQ(playlist.Count(), StoryPlaylist::kCapacity);
    EXPECT_EQ(playlist.Pages()[0].path, longPath);
    EXPECT_EQ(playlist.Pages()[0].name, "LONG");
    EXPECT_EQ(playlist.Pages()[31].name, "P30");
    EXPECT_EQ(ParseText("").Count(), 0u);
}

// A test installation: the flow reads Settings.ini and the playlist from the
// current folder, and leaves score.tmp there.
TEST_F(GameFlowSession, StoryPagedThroughEndsWithVictoryAndEmptyRecord)
{
    m_folder.Write("Data/Levels/Tale.bml", "<SOL>\nData\\Levels\\Story\\Page1.tfm\nData\\Levels\\Story\\Page2.tfm\n<EOL>\n");
    Start("Tale.bml");
    EXPECT_EQ(m_flow.Kind(), SessionKind::Story);
    EXPECT_EQ(m_flow.Volume(), 90.0f);
    ASSERT_EQ(m_flow.Playlist().Count(), 2u);

    Frame(100, kTurnRight);  // within the first 500 ms of the page: ignored
    EXPECT_EQ(m_flow.CurrentPage(), 0u);
    Frame(500, kTurnLeft);  // already on the first page
    EXPECT_EQ(m_flow.CurrentPage(), 0u);
    Frame(600, kJump);  // Jump plays only on the last page
    EXPECT_FALSE(m_flow.IsDone());
    Frame(600, kTurnRight);
    EXPECT_EQ(m_flow.CurrentPage(), 1u);
    Frame(600, kTurnRight);  // no page past the last
    EXPECT_EQ(m_flow.CurrentPage(), 1u);
    EXPECT_FALSE(fs::exists(m_folder / "Data/Profiles/score.tmp"));
    Frame(600, kJump);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_TRUE(ScoreIsEmptyRecord());

    m_flow.EndSession(m_fake.Services());
    EXPECT_NE(SettingsText().find("Volume=90"), std::string::npos);
}

// Each page shows its controls: the first Next and Skip, a middle one Previous, Next
// and Skip, the last Previous and Play. Paging hides all four first, so paging back
// from the last page leaves Play hidden; a middle page keeps Play as it finds it.
TEST_F(GameFlowSession, StoryPagesShowTheirControls)
{
    CopyDemoContent();
    m_folder.Write("Data/Levels/Tale.bml", "Data\\Levels\\Story\\Page1.tfm\nData\\Levels\\Story\\Page2.tfm\n"
                                           "Data\\Levels\\Story\\Page3.tfm\n");
    Start("Tale.bml");
    const auto shown = [this] {
        std::string controls;
        for (const char* movie : {"CONTROLS_PREV", "CONTROLS_NEXT", "CONTROLS_SKIP", "CONTROLS_PLAY"})
            controls += m_fake.movies.IsShown(movie) ? "1" : "0";
        return controls;
    };
    Frame(100);
    EXPECT_EQ(shown(), "0110");
    Frame(600, kTurnRight);
    EXPECT_EQ(shown(), "1110");
    Frame(600, kTurnRight);
    EXPECT_EQ(shown(), "1001");
    Frame(600, kTurnLeft);
    EXPECT_EQ(m_flow.CurrentPage(), 1u);
    EXPECT_EQ(shown(), "1110");
    m_fake.movies.ShowMovie("CONTROLS_PLAY");
    Frame(100);
    EXPECT_EQ(shown(), "1111") << "the middle page keeps Play as it is";
}

// A missing or empty playlist leaves nothing to page through; Skip still ends it.
TEST_F(GameFlowSession, StoryWithoutPagesEndsBySkip)
{
    for (const char* file : {"Missing.bml", "Empty.bml"}) {
        SCOPED_TRACE(file);
        m_folder.Write("Data/Levels/Empty.bml", "");
        GameFlow flow;
        flow.SetSessionFileName(file);
        flow.StartSession(m_fake.Services());
        EXPECT_EQ(flow.Playlist().Count(), 0u);
        m_clock.AdvanceMs(600);
        m_fake.input.SetKeyState(kCam, 1);
        flow.RunFrame(m_fake.Services());
        EXPECT_TRUE(flow.IsDone());
        EXPECT_EQ(flow.GetResult(), 1);
        flow.EndSession(m_fake.Services());
    }
}

// Only "DEMO1" to "DEMO4" are demo pages, which fade out on Jump; a first page named
// "DEMO" with another digit or letter is an ordinary page with its cursor and controls.
TEST_F(GameFlowSession, FirstPageIsADemoPageOnlyForTheDigitsOneToFour)
{
    CopyDemoContent();
    struct Case {
        const char* page;
        bool demo;
    };
    const Case cases[] = {{"Demo1", true}, {"DEMO4", true}, {"DEMO0", false},
                          {"Demo5", false}, {"DEMO9", false}, {"DemoS", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        m_folder.Write("Data/Levels/Demo.bml", std::string("Data\\Levels\\") + c.page + ".tfm\nData\\Levels\\Next.tfm\n");
        GameFlow flow;
        flow.SetSessionFileName("Demo.bml");
        flow.StartSession(m_fake.Services());
        flow.SetResult(0);
        EXPECT_EQ(m_fake.movies.FindElement("INTRO_FADEOUT", "INTRO_FADEOUT_SHADE") != nullptr, c.demo);
        EXPECT_EQ(m_fake.movies.FindElement("CONTROLS_NEXT", "CONTROLS_NEXT_BUTTON") != nullptr, !c.demo);
        EXPECT_EQ(m_fake.movies.IsShown(MovieNames::kCursor), !c.demo);
        m_clock.AdvanceMs(600);
        m_fake.input.SetKeyState(kJump, 1);  // a demo page fades out; the first of two pages does not play
        flow.RunFrame(m_fake.Services());
        m_clock.AdvanceMs(2600);
        flow.RunFrame(m_fake.Services());
        EXPECT_EQ(flow.IsDone(), c.demo);
        flow.EndSession(m_fake.Services());
    }
}

TEST_F(GameFlowSession, TutorialChoiceByKeys)
{
    m_folder.Write("Data/Levels/Tut.bml", "Data\\Levels\\Tutorial.tfm\n");
    Start("Tut.bml");
    Frame(10, kCam);  // no waiting time for the keys
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 4);
    EXPECT_TRUE(ScoreIsEmptyRecord());
}

TEST_F(GameFlowSession, TimedIntroEndsByItself)
{
    m_folder.Write("Data/Levels/Intro.bml", "Data\\Levels\\SC_Intro.tfm\n");
    Start("Intro.bml");
    Frame(10);
    Frame(32000);
    EXPECT_FALSE(m_flow.IsDone());
    Frame(300);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_TRUE(ScoreIsEmptyRecord());
}

// The intro keeps its five sounds for the session; Jump fades it out over 2.5 seconds.
TEST_F(GameFlowSession, IntroFadesOutAfterJumpAndGivesBackItsSounds)
{
    m_folder.Write("Data/Levels/Intro.bml", "Data\\UI\\Intro\\Intro.tfm\n");
    const size_t before = m_fake.sounds.SoundCount();
    Start("Intro.bml");
    EXPECT_EQ(m_fake.sounds.SoundCount(), before + 5);
    Frame(5000);
    EXPECT_FALSE(m_flow.IsDone());
    Frame(10, kJump);
    Frame(2400);
    EXPECT_FALSE(m_flow.IsDone());
    Frame(200);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_TRUE(ScoreIsEmptyRecord());
    m_flow.EndSession(m_fake.Services());
    EXPECT_EQ(m_fake.sounds.SoundCount(), before);
}

TEST_F(GameFlowSession, MinimenuOpensOnlyAfterTheGateAndPausesTheStory)
{
    m_folder.Write("Data/Levels/Tale.bml", "A.tfm\nB.tfm\n");
    Start("Tale.bml");
    Frame(100, kEscape);
    EXPECT_FALSE(m_flow.IsMinimenuOpen());  // within 750 ms of the flow's start
    Frame(800, kEscape);
    EXPECT_TRUE(m_flow.IsMinimenuOpen());
    Frame(10);
    EXPECT_TRUE(m_flow.IsPaused());  // the request is served by the next frame
    Frame(100, kEscape);
    EXPECT_TRUE(m_flow.IsMinimenuOpen());  // within 750 ms of the pause
    Frame(800, kEscape);
    EXPECT_FALSE(m_flow.IsMinimenuOpen());
    Frame(10);
    EXPECT_FALSE(m_flow.IsPaused());
}

TEST_F(GameFlowSession, VolumeKeysStepEvery250MsWithinBoundsAndAreKept)
{
    m_folder.Write("Data/Levels/Tale.bml", "A.tfm\n");
    Start("Tale.bml");
    for (int i = 0; i < 4; ++i)
        Frame(260, 416);  // volume up, held
    EXPECT_EQ(m_flow.Volume(), 100.0f);
    Frame(100, 417);  // too soon after the last step
    EXPECT_EQ(m_flow.Volume(), 100.0f);
    Frame(200, 417);
    Frame(260, 417);
    Frame(260, 417);
    EXPECT_EQ(m_flow.Volume(), 70.0f);
    m_flow.EndSession(m_fake.Services());
    EXPECT_NE(SettingsText().find("Volume=70\r\n"), std::string::npos);
    EXPECT_NE(SettingsText().find("Width=800"), std::string::npos);  // the rest is kept
}

TEST_F(GameFlowSession, ResultTakesOnlyTheShellsCodes)
{
    for (int8_t code : {int8_t{4}, int8_t{-1}, int8_t{5}}) {
        m_flow.SetResult(code);
        EXPECT_EQ(m_flow.GetResult(), 0) << int(code);
    }
    m_flow.SetResult(3);
    EXPECT_EQ(m_flow.GetResult(), 3);
}

TEST_F(GameFlowSession, AltF4EndsWithoutResult)
{
    m_folder.Write("Data/Levels/Tale.bml", "A.tfm\n");
    Start("Tale.bml");
    m_fake.input.SetKeyState(387, 1);
    Frame(10, 375);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 0);
    EXPECT_FALSE(fs::exists(m_folder / "Data/Profiles/score.tmp"));
}

// A level that cannot be found is said to the player and ends the session at once
// without a result: the launcher brings its window back.
TEST_F(GameFlowSession, MissingLevelEndsTheSessionWithoutAResult)
{
    GameFlow flow;
    flow.SetSessionFileName("Gone.map");
    ::testing::internal::CaptureStderr();
    flow.StartSession(m_fake.Services());
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("[Glowmarsh] The level Data\\Levels\\Gone.map cannot be found."), std::string::npos) << said;
    flow.SetResult(0);
    EXPECT_EQ(flow.Kind(), SessionKind::Level);
    EXPECT_TRUE(flow.IsDone());
    EXPECT_EQ(flow.GetResult(), 0);
    flow.EndSession(m_fake.Services());
    EXPECT_EQ(flow.Manager(), nullptr);
}

// A level file that does not load whole is never played: the player is told which
// file and why, and the session ends at its first frame as a lost level (lose.tmp for
// the launcher), with no score record. Cut inside the Wumpet's record, the level would
// ask for a Wumpet that does not exist; cut in the header, it would be an empty level.
TEST_F(GameFlowSession, LevelThatDoesNotLoadWholeEndsAsALostLevel)
{
    const std::vector<uint8_t> whole = LevelTestFiles::Compile(LevelTestFiles::Level(
        "record PointsPowerUp {\n    name = \"Gem\"\n}\nrecord GeneralWumpet {\n    name = \"W\"\n}\n"));
    const std::vector<uint8_t> counted = LevelTestFiles::Compile(
        LevelTestFiles::Level("record PointsPowerUp {\n    name = \"Gem\"\n}\n", 3));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* why;
    };
    const Case cases[] = {
        {"empty", {}, "the file is empty"},
        {"header cut", {whole.begin(), whole.begin() + 500}, "the header is cut short"},
        {"record cut", {whole.begin(), whole.end() - 10}, "record 2 (type 952) is cut short"},
        {"fewer records than counted", counted, "the file holds 1 of its 3 records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_folder.Write("Data/Levels/Broken.map", std::string(c.bytes.begin(), c.bytes.end()));
        GameFlow flow;
        flow.SetSessionFileName("Broken.map");
        ::testing::internal::CaptureStderr();
        flow.StartSession(m_fake.Services());
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find("[Glowmarsh] The level Data\\Levels\\Broken.map cannot be played: " +
                            std::string(c.why)),
                  std::string::npos)
            << said;
        flow.SetResult(0);
        EXPECT_EQ(flow.Kind(), SessionKind::Level);
        flow.RunFrame(m_fake.Services());
        EXPECT_TRUE(flow.IsDone());
        EXPECT_EQ(flow.GetResult(), static_cast<int8_t>(SessionOutcome::Loss));
        EXPECT_FALSE(std::filesystem::exists(m_folder / "Data/Profiles/score.tmp"));
        flow.EndSession(m_fake.Services());
        EXPECT_EQ(flow.Manager(), nullptr);
    }
}

TEST_F(GameFlowSession, CreditsRunTheirTimelineAndEndWithVictory)
{
    CopyDemoContent();
    Start("Data\\Levels\\Credits.map");
    ASSERT_EQ(m_flow.Kind(), SessionKind::Credits);
    ASSERT_FALSE(m_flow.IsDone());
    Frame(16);  // the hero's play clock starts at its first frame
    Frame(3600);
    EXPECT_EQ(m_flow.CreditsStep(), 2);
    for (int i = 0; i < 120 && !m_flow.IsDone(); ++i)
        Frame(1000, kJump);  // keys do not end the credits
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.CreditsStep(), GameFlow::kCreditsLastStep);
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_TRUE(ScoreIsEmptyRecord());
    m_flow.EndSession(m_fake.Services());
}

// With the minimenu open the credits' camera leaves the pointer alone, so Exit can be
// pointed at and clicked; the shell's order: the pointer is read, then the frame runs.
TEST_F(GameFlowSession, CreditsAreLeftThroughTheMinimenuExit)
{
    CopyDemoContent();
    Start("Data\\Levels\\Credits.map");
    const auto frame = [this](uint32_t ms, int action) {
        m_clock.AdvanceMs(ms);
        m_fake.input.Poll();
        if (action >= 0)
            m_fake.input.SetKeyState(action, 1);
        m_flow.RunFrame(m_fake.Services());
    };
    frame(800, -1);
    frame(100, kEscape);
    ASSERT_TRUE(m_flow.IsMinimenuOpen());
    frame(10, -1);
    ASSERT_TRUE(m_flow.IsPaused());

    const int warps = m_fake.pointer.moves;
    for (const auto& [x, y] : {std::pair{120, 500}, {300, 400}, {400, 345}, {400, 345}}) {  // over to Exit
        m_fake.pointer.x = x;
        m_fake.pointer.y = y;
        frame(300, -1);
    }
    EXPECT_EQ(m_fake.pointer.moves, warps) << "the pointer was pulled back";
    m_fake.input.SetMouseButton(1, 1);  // as the shell hands on a click
    frame(10, -1);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 3);
    m_flow.EndSession(m_fake.Services());
}

TEST_F(GameFlowSession, MedalScreenWaitsForContinueAfter14Seconds)
{
    CopyDemoContent();
    Start("MissComp.map");
    ASSERT_EQ(m_flow.Kind(), SessionKind::MissionComplete);
    ASSERT_FALSE(m_flow.IsDone());
    // The hero's play clock starts at its first frame, and the medal screen reads it
    // before the objects' pass, so each step shows one frame after its time.
    Frame(16);
    // The screen has its own page from the start: not the level's objectives page.
    EXPECT_TRUE(m_fake.movies.IsShown(MedalScreen::kMissionCompleteMovie));
    for (const std::string_view levelPage : {MovieLoadScreen::kObjectivesMovie, MovieLoadScreen::kLoadingMovie,
                                             MovieNames::kAwardScores, MovieNames::kContinue})
        EXPECT_FALSE(m_fake.movies.IsShown(levelPage)) << levelPage;
    Frame(3600, kJump);
    Frame(16);
    EXPECT_EQ(m_flow.MissionStep(), 2);
    EXPECT_TRUE(m_fake.movies.IsShown(MedalScreen::kMissionCompleteMovie));
    Frame(10000, kJump);
    EXPECT_FALSE(m_flow.IsDone());
    Frame(1000);
    Frame(16);
    EXPECT_EQ(m_flow.MissionStep(), 10);
    Frame(10, kJump);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_TRUE(ScoreIsEmptyRecord());
    m_flow.EndSession(m_fake.Services());
}

TEST_F(GameFlowSession, LevelStartsOnJumpAndItsRestartScreenEndsWithLoss)
{
    CopyDemoContent();
    Start("Level01.map");
    ASSERT_EQ(m_flow.Kind(), SessionKind::Level);
    ASSERT_FALSE(m_flow.IsDone());
    ASSERT_NE(m_flow.Manager(), nullptr);
    EXPECT_NE(m_flow.Manager()->FindObject("AmbientSound"), nullptr);  // the cave's sounds, made by the flow
    Frame(100);
    EXPECT_FALSE(m_flow.LevelStarted());
    Frame(100, kJump);
    EXPECT_TRUE(m_flow.LevelStarted());
    EXPECT_FALSE(m_fake.gameClock.IsPaused());
    EXPECT_FALSE(m_fake.movies.IsShown(MovieLoadScreen::kObjectivesMovie));
    Frame(100, kJump);  // Jump means nothing in play without a screen to answer
    EXPECT_FALSE(m_flow.IsDone());

    m_fake.movies.ShowMovie(MovieNames::kLevelRestart);  // as the hero shows it when the level is lost
    Frame(100, kJump);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 2);
    EXPECT_FALSE(fs::exists(m_folder / "Data/Profiles/score.tmp"));
    m_flow.EndSession(m_fake.Services());
    EXPECT_EQ(m_fake.movies.LoadedCount(), 0u);
}

TEST_F(GameFlowSession, AwardThresholdsAndFinalScoreFillBothCopiesOfTheirTexts)
{
    CopyDemoContent();
    m_folder.Write("Data/UI/LevelMan/ZEP_AwardScores.tfm",
                   TextMovie("ZEP_AWARDSCORES", {"AWARDSCORES_BRONZE_TEXT", "AWARDSCORES_SILVER_TEXT",
                                                 "AWARDSCORES_GOLD_TEXT", "AWARDSCORES_QUILLON_TEXT"}));
    m_flow.SetBronzeThreshold(100);
    m_flow.SetSilverThreshold(200);
    m_flow.SetGoldThreshold(300);
    m_flow.SetGreenThreshold(400);
    Start("Level01.map");
    const std::vector<std::string> twice[] = {{"100", "100"}, {"200", "200"}, {"300", "300"}, {"400", "400"}};
    const char* names[] = {"AWARDSCORES_BRONZE_TEXT", "AWARDSCORES_SILVER_TEXT", "AWARDSCORES_GOLD_TEXT",
                           "AWARDSCORES_QUILLON_TEXT"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(TextsOf(m_fake.movies, MovieNames::kAwardScores, names[i]), twice[i]);
    }
    m_flow.EndSession(m_fake.Services());

    m_folder.Write("Data/UI/Common/ZEP_Mission_Gold.tfm", TextMovie("ZEP_MISSION_GOLD", {"MISSION_GOLD_BASE"}));
    GameFlow medal;
    medal.SetBronzeThreshold(100);
    medal.SetSilverThreshold(200);
    medal.SetGoldThreshold(300);
    medal.SetGreenThreshold(400);
    medal.SetCarriedPoints(300);  // exactly gold
    medal.SetSessionFileName("MissComp.map");
    medal.StartSession(m_fake.Services());
    EXPECT_EQ(TextsOf(m_fake.movies, "ZEP_MISSION_GOLD", "MISSION_GOLD_BASE"),
              (std::vector<std::string>{"Your Final Score is 300", "Your Final Score is 300"}));
    medal.EndSession(m_fake.Services());
}

TEST(GameFlow, MedalByPointsAgainstThresholds)
{
    struct Case {
        int32_t points;
        const char* movie;
    };
    const Case cases[] = {{400, "ZEP_MISSION_GREEN"}, {399, "ZEP_MISSION_GOLD"}, {300, "ZEP_MISSION_GOLD"},
                          {200, "ZEP_MISSION_SILVER"}, {100, "ZEP_MISSION_BRONZE"}, {99, "ZEP_MISSION_NOMEDAL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        EXPECT_STREQ(GameFlow::MissionMedalMovie(c.points, 100, 200, 300, 400), c.movie);
    }
}

}  // namespace
