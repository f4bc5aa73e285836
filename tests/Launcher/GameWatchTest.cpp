// The watch over the game in play, with the stand-in game: results recorded the moment
// they appear, the player moved on through the mission, the markers acted on once the
// game has let its lock go, and the window brought back when the game ends without one.
#include "Launcher/RecordId.h"
#include "PlayRoadFixture.h"

#include <csignal>


#include <fstream>

namespace play_road_test {
namespace {

class GameWatchTest : public PlayRoadTest {};

TEST_F(GameWatchTest, AStoryRecordsNothingAndTheMissionGoesOnToItsFirstLevel)
{
    PlayThroughTheStory(GameRun{});
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
    EXPECT_EQ(AnnOnDisk().missionScore, 0);
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/vict.tmp"));
    // From one record to the next the window stays minimised.
    EXPECT_TRUE(m_host.minimised);
    EXPECT_FALSE(m_host.Saw("restore"));
    EXPECT_TRUE(m_road->InPlay());
}

TEST_F(GameWatchTest, AWonLevelIsRecordedFieldByFieldAndTheNextLevelCarriesItsScore)
{
    m_calendar.now = 1712345678;
    PlayThroughTheStory(GameRun::Won(1500, 300000, 120000, 300));
    const RecordId attempt = AnnOnDisk().attemptId;
    TickUntilNextStartOrEnd();

    const std::vector<ScoreRecord> scores = Scores();
    ASSERT_EQ(scores.size(), 1u);
    const ScoreRecord& r = scores[0];
    EXPECT_NE(r.recordId, RecordId{});
    EXPECT_EQ(r.playerId, AnnOnDisk().playerId);
    EXPECT_EQ(r.attemptId, attempt);
    EXPECT_EQ(r.levelId, RecordIdFromText("R_L1"));
    EXPECT_EQ(r.datePlayed, 1712345678);
    EXPECT_EQ(r.levelScore, 1500);
    EXPECT_EQ(r.timeLimitMs, 300000);
    EXPECT_EQ(r.timeLeftMs, 120000);
    EXPECT_EQ(r.wumpetsSaved, 44);  // the low byte of 300
    EXPECT_EQ(r.bronzeAward, 1);    // 1500 > 1000
    EXPECT_EQ(r.silverAward, 0);
    EXPECT_EQ(r.goldAward, 0);
    EXPECT_EQ(r.greenAward, 0);
    EXPECT_EQ(r.uploaded, 0);

    EXPECT_EQ(AnnOnDisk().missionScore, 1500);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_EQ(m_roster.Slot(0)->currentLevelId, RecordIdFromText("R_L2"));
    ASSERT_EQ(m_game.Starts(), 3);
    const SessionRequest& next = m_game.requests.back();
    EXPECT_EQ(next.sessionFile, "Road\\Level2.map");
    EXPECT_EQ(next.carriedPoints, 1500);
    EXPECT_EQ(next.bronzeScore, 2000);
    EXPECT_EQ(next.greenScore, 5000);
    EXPECT_FALSE(m_host.Saw("restore"));
}

// score.tmp is taken in the tick that finds it, while the game still shows its win
// screen; the marker written later waits for the lock to go, however long the game
// takes to end.
TEST_F(GameWatchTest, TheResultIsTakenAtOnceAndTheMarkerOnlyOnceTheLockHasGone)
{
    GameRun slow = GameRun::Won(2500);
    slow.markerAt = 3;
    slow.endAt = 8;
    PlayThroughTheStory(slow);
    Tick();
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_TRUE(m_host.Saw("refresh"));
    for (int look = 1; look < 8; ++look) {
        Tick();
        EXPECT_EQ(m_game.Starts(), 2) << "look " << look;
    }
    EXPECT_TRUE(Exists("Data/Profiles/vict.tmp"));
    Tick();
    EXPECT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(Scores().size(), 1u);  // the result counted once
    EXPECT_FALSE(Exists("Data/Profiles/vict.tmp"));
}

TEST_F(GameWatchTest, ADefeatPlaysTheSameLevelAgainAndRecordsNothing)
{
    PlayThroughTheStory(GameRun::Ending(SessionOutcome::Loss));
    const SessionRequest level = m_game.requests.back();
    TickUntilNextStartOrEnd();
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, level.sessionFile);
    EXPECT_EQ(m_game.requests.back().carriedPoints, level.carriedPoints);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
    EXPECT_TRUE(Scores().empty());
    EXPECT_FALSE(m_host.Saw("restore"));
}

TEST_F(GameWatchTest, AQuitBringsTheWindowBackOnTheMissionStatusPage)
{
    PlayThroughTheStory(GameRun::Ending(SessionOutcome::Quit));
    m_host.events.clear();
    TickUntilNextStartOrEnd();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_FALSE(m_host.watching);
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"restore", "page MissionStatus"}));
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
    EXPECT_FALSE(Exists("Data/Profiles/quit.tmp"));
}

TEST_F(GameWatchTest, TheWholeMissionEndsOnTheNewGamePageWithTheMedalScreenFedTheRunsTotals)
{
    PlayThroughTheStory(GameRun::Won(1500));
    m_game.script.push_back(GameRun::Won(2500));
    m_game.script.push_back(GameRun::Won(3500));
    m_game.script.push_back(GameRun::Story());  // the medal screen ends with zeros
    for (int level = 0; level < 3; ++level)
        TickUntilNextStartOrEnd();
    ASSERT_EQ(m_game.Starts(), 5);
    const SessionRequest& medal = m_game.requests.back();
    EXPECT_EQ(medal.sessionFile, "MissComp.map");
    EXPECT_EQ(medal.carriedPoints, 7500);
    EXPECT_EQ(medal.bronzeScore, 6000);  // 1000 + 2000 + 3000
    EXPECT_EQ(medal.silverScore, 9000);
    EXPECT_EQ(medal.goldScore, 12000);
    EXPECT_EQ(medal.greenScore, 15000);
    EXPECT_EQ(AnnOnDisk().missionScore, 7500);

    // Past the last record the mission is complete.
    m_host.events.clear();
    Tick();
    EXPECT_EQ(AnnOnDisk().currentLevelId, kMissionCompleteLevelId);
    EXPECT_TRUE(m_road->MissionFinished());
    EXPECT_FALSE(m_host.playShown);
    EXPECT_TRUE(m_road->InPlay());  // the watch goes on to the victory marker
    TickUntilNextStartOrEnd();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_EQ(m_game.Starts(), 5);
    EXPECT_TRUE(m_host.Saw("restore"));
    EXPECT_EQ(m_host.events.back(), "page NewGame");
    EXPECT_EQ(Scores().size(), 3u);
}

TEST_F(GameWatchTest, TheTutorialSwitchesToTheTwinAndStartsItsSecondRecordOnceTheStoryHasGone)
{
    GameRun tutorial = GameRun::Ending(SessionOutcome::Tutorial, SessionResult{});
    tutorial.endAt = 4;  // the story lingers after its marker
    m_game.script.push_back(tutorial);
    // Chosen again from the twin's own story later.
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Tutorial, SessionResult{}));
    ChooseNewGame();
    Play();
    for (int look = 0; look < 4; ++look) {
        Tick();
        EXPECT_EQ(m_game.Starts(), 1) << "started while the story still held its lock, look " << look;
    }
    Tick();
    ASSERT_EQ(m_game.Starts(), 2);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Tutorial1.map");
    EXPECT_EQ(m_game.requests.back().bronzeScore, 10);
    EXPECT_EQ(AnnOnDisk().missionPath, "Data\\Levels\\Road.ldbt");
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("T_TUT1"));
    EXPECT_EQ(m_roster.Slot(0)->missionPath, "Data\\Levels\\Road.ldbt");
    EXPECT_FALSE(m_host.Saw("restore"));

    // Chosen again from the twin's own story, the tutorial keeps the twin.
    TickUntilNextStartOrEnd();
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(AnnOnDisk().missionPath, "Data\\Levels\\Road.ldbt");
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Tutorial1.map");
}

TEST_F(GameWatchTest, ATutorialWithoutItsTwinLeavesTheMissionAsItWasAndSaysSo)
{
    std::filesystem::remove(m_install / "Data/Levels/Road.ldbt");
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Tutorial, SessionResult{}));
    ChooseNewGame();
    Play();
    TickUntilNextStartOrEnd();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_EQ(m_game.Starts(), 1);
    EXPECT_EQ(AnnOnDisk().missionPath, kRoadPath);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));  // the story's zeros moved it on
    ASSERT_EQ(m_host.boxes.size(), 1u);
    EXPECT_EQ(m_host.boxes[0], "Error!: Could not open Level Database File");
    EXPECT_EQ(m_host.events.back(), "page MissionStatus");
}

// A game that ends without a marker (killed, crashed, its window closed) brings the
// window back; nothing is recorded; the next Play plays the same level.
TEST_F(GameWatchTest, AGameEndingWithoutAMarkerIsNoticedAndTheNextPlayWorks)
{
    GameRun killed;
    killed.endAt = 3;
    PlayThroughTheStory(killed);
    m_host.events.clear();
    for (int look = 0; look < 3; ++look)
        Tick();
    EXPECT_TRUE(m_road->InPlay());
    Tick();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"restore", "page MissionStatus"}));
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));

    m_game.script.push_back(GameRun::Won(1200));
    Play();
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level1.map");
    EXPECT_TRUE(m_host.minimised);
    TickUntilNextStartOrEnd();
    EXPECT_EQ(Scores().size(), 1u);
}

// A game that ends before it reads its request (it found no display) is told; the
// request goes, so no game started later plays it.
TEST_F(GameWatchTest, AGameEndingBeforeItsRequestIsReadIsTold)
{
    GameRun unplayed;
    unplayed.readsRequest = false;
    m_game.script.push_back(unplayed);
    ChooseNewGame();
    Play();
    EXPECT_TRUE(Exists("Data/Profiles/temp.tmp"));
    TickUntilNextStartOrEnd();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_FALSE(Exists("Data/Profiles/temp.tmp"));
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{
                                "Error!: The game ended before it began to play. Its messages tell why (is there a "
                                "display?)."});
    EXPECT_FALSE(m_host.minimised);
}

// A game ended by a signal says which, a kill apart from a crash, whether or not it
// had begun to play.
TEST_F(GameWatchTest, AGameEndedByASignalIsToldByItsSignal)
{
    struct Case {
        int signal;
        bool readsRequest;
        const char* box;
    };
    const Case cases[] = {
        {SIGKILL, false, "Error!: The game was ended by a signal (signal 9, Killed) before it began to play."},
        {SIGSEGV, false, "Error!: The game crashed (signal 11, Segmentation fault) before it began to play."},
        {SIGTERM, true, "Error!: The game was ended by a signal (signal 15, Terminated) while it was played."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        m_host.boxes.clear();
        GameRun ended;
        ended.readsRequest = c.readsRequest;
        ended.signal = c.signal;
        m_game.script.push_back(ended);
        m_host.choice.page = LauncherPage::Credits;
        Play();
        TickUntilNextStartOrEnd();
        EXPECT_FALSE(m_road->InPlay());
        EXPECT_EQ(m_host.boxes, std::vector<std::string>{c.box});
        EXPECT_FALSE(Exists("Data/Profiles/temp.tmp"));
    }
}

// Killed on its win screen: the result it left counts, the window comes back.
// Another copy of the game holds the lock (started by hand, or left by a closed
// launcher): once ours has ended, what the other one writes is never taken for ours.
TEST_F(GameWatchTest, FilesWrittenAfterOurGameEndedAreNotItsResult)
{
    PlayThroughTheStory(GameRun{});  // the level's game ends at its second look, leaving nothing
    m_game.foreignLock = true;
    Tick();
    EXPECT_TRUE(m_road->InPlay());
    Tick();
    EXPECT_FALSE(m_road->InPlay());
    SessionResult{4000, 300000, 2000, 1}.Write();
    WriteMarkerFile(static_cast<int8_t>(SessionOutcome::Victory));
    Tick();
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
    EXPECT_EQ(m_game.Starts(), 2);
}

TEST_F(GameWatchTest, AGameKilledAfterItsResultKeepsTheResult)
{
    GameRun killed;
    killed.result = SessionResult{1800, 300000, 1000, 1};
    killed.endAt = 2;
    PlayThroughTheStory(killed);
    TickUntilNextStartOrEnd();
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_EQ(m_host.events.back(), "page MissionStatus");
}

// A result cut short is waited for while the game runs; once the game has gone it stays
// short, and counts as a result without a score: nothing recorded, the mission goes on.
TEST_F(GameWatchTest, AResultCutShortIsWaitedForThenTakenWithoutAScore)
{
    GameRun cut;
    const std::vector<uint8_t> whole = SessionResult{4000, 1, 1, 1}.Encode();
    cut.raw = std::vector<uint8_t>(whole.begin(), whole.begin() + 10);
    cut.marker = SessionOutcome::Victory;
    cut.markerAt = 4;
    cut.endAt = 5;
    PlayThroughTheStory(cut);
    for (int look = 0; look < 5; ++look) {
        Tick();
        EXPECT_TRUE(Exists("Data/Profiles/score.tmp")) << "look " << look;
        EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1")) << "look " << look;
    }
    Tick();
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().missionScore, 0);
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level2.map");
}

// A result the files cannot take: the score record and the player's move on are kept
// together or not at all, the box names the file and why, once (the ticks its own
// event loop runs do nothing), and the road stops instead of playing the level again.
struct UnkeptResult {
    const char* what;
    void (*spoil)(const std::filesystem::path& profiles);
    const char* box;
};

class UnkeptResultTest : public PlayRoadTest, public testing::WithParamInterface<UnkeptResult> {
protected:
    ~UnkeptResultTest() override
    {
        namespace fs = std::filesystem;
        std::error_code error;
        fs::permissions(m_install / "Data/Profiles", fs::perms::owner_all, error);
        for (const char* file : {"U.dbf", "UL.dbf"})
            fs::permissions(m_install / "Data/Profiles" / file, fs::perms::owner_all, error);
    }
};

TEST_P(UnkeptResultTest, RecordsNothingMovesNoOneAndStopsTheRoad)
{
    const UnkeptResult& c = GetParam();
    GameRun won = GameRun::Won(1500);
    won.endAt = 0;
    PlayThroughTheStory(won);
    const std::vector<uint8_t> players = m_install.Read("Data/Profiles/U.dbf");
    c.spoil(m_install / "Data/Profiles");
    int nestedTicks = 0;
    m_host.whileBoxShown = [&] {
        for (int i = 0; i < 3; ++i, ++nestedTicks)
            Tick();
    };
    m_host.events.clear();
    Tick();
    EXPECT_EQ(nestedTicks, 3);
    // The result is kept: aside, or where the game left it when no copy can be written
    // (a profile folder that is read-only for all but root).
    const std::vector<uint8_t> result = SessionResult{1500, 300000, 120000, 3}.Encode();
    const bool aside = Exists("Data/Profiles/score.tmp.unrecorded-1");
    EXPECT_EQ(m_install.Read(aside ? "Data/Profiles/score.tmp.unrecorded-1" : "Data/Profiles/score.tmp"), result);
    const std::string kept = aside ? "It is kept as Data\\Profiles\\score.tmp.unrecorded-1."
                                   : "No copy of it could be kept: it stays as Data\\Profiles\\score.tmp, and the "
                                     "launcher tries again before the next game starts.";
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Error!: The result of the game was not recorded:\n") +
                                                     c.box + "\n" + kept});
    EXPECT_EQ(m_game.Starts(), 2);  // the level is not started again
    EXPECT_FALSE(m_road->InPlay());
    ASSERT_FALSE(m_host.events.empty());
    EXPECT_EQ(m_host.events.back(), "page MissionStatus");
    EXPECT_FALSE(Exists("Data/Profiles/vict.tmp"));
    EXPECT_EQ(m_roster.Slot(0)->currentLevelId, RecordIdFromText("R_L1"));
    EXPECT_EQ(m_roster.Slot(0)->missionScore, 0);

    namespace fs = std::filesystem;
    if (fs::is_regular_file(m_install / "Data/Profiles/U.dbf")) {
        EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), players);
    }
    if (fs::is_regular_file(m_install / "Data/Profiles/UL.dbf")) {
        EXPECT_TRUE(Scores().empty());
    }
}

namespace fs = std::filesystem;

INSTANTIATE_TEST_SUITE_P(
    GameWatch, UnkeptResultTest,
    testing::Values(
        UnkeptResult{"PlayerFileGone", [](const fs::path& p) { fs::remove(p / "U.dbf"); },
                     "Data\\Profiles\\U.dbf: the file does not exist"},
        UnkeptResult{"PlayerFileAFolder",
                     [](const fs::path& p) {
                         fs::remove(p / "U.dbf");
                         fs::create_directory(p / "U.dbf");
                     },
                     "Data\\Profiles\\U.dbf: the file cannot be opened"},
        UnkeptResult{"ScoreLogAFolder", [](const fs::path& p) { fs::create_directory(p / "UL.dbf"); },
                     "Data\\Profiles\\UL.dbf: the file cannot be opened"},
        UnkeptResult{"PlayerFileReadOnly",
                     [](const fs::path& p) { fs::permissions(p / "U.dbf", fs::perms::owner_read); },
                     "Data\\Profiles\\U.dbf: the file is read-only"},
        UnkeptResult{"ScoreLogReadOnly",
                     [](const fs::path& p) {
                         std::ofstream(p / "UL.dbf").flush();
                         fs::permissions(p / "UL.dbf", fs::perms::owner_read);
                     },
                     "Data\\Profiles\\UL.dbf: the file is read-only"},
        UnkeptResult{"ProfilesFolderReadOnly",
                     [](const fs::path& p) {
                         fs::permissions(p, fs::perms::owner_read | fs::perms::owner_exec);
                     },
                     "Data\\Profiles\\UL.dbf: the file is read-only"}),
    [](const testing::TestParamInfo<UnkeptResult>& info) { return std::string(info.param.what); });

// The player is moved on before the score is recorded. Should the score log then refuse
// the record and the player file refuse the way back, the box says both, and the result
// stays beside its journal: the next look finishes the recording instead of leaving a
// move on without its score.
TEST_F(GameWatchTest, AMoveOnThatCannotBePutBackIsToldInTheBox)
{
    // Between the player's move on and the score record, both files turn unwritable.
    class TurnUnwritable final : public RecordingSteps {
    public:
        std::function<void()> afterProgress;
        void Reached(Stop stop) override
        {
            if (stop == Stop::ProgressWritten && afterProgress)
                std::exchange(afterProgress, nullptr)();
        }
    } steps;
    m_steps = &steps;
    m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar, m_steps);
    GameRun won = GameRun::Won(1500);
    won.endAt = 0;
    PlayThroughTheStory(won);
    const std::filesystem::path profiles = m_install / "Data/Profiles";
    steps.afterProgress = [&profiles] {
        std::filesystem::create_directory(profiles / "UL.dbf");
        std::filesystem::permissions(profiles / "U.dbf", std::filesystem::perms::owner_read);
    };
    Tick();
    std::error_code error;
    std::filesystem::permissions(profiles / "U.dbf", std::filesystem::perms::owner_all, error);

    EXPECT_EQ(m_host.boxes,
              std::vector<std::string>{
                  "Error!: The result of the game was not recorded:\n"
                  "Data\\Profiles\\UL.dbf: the file cannot be opened\n"
                  "The player was moved on to the next level without its score, and could not be put back:\n"
                  "Data\\Profiles\\U.dbf: the file is read-only\n"
                  "It stays as Data\\Profiles\\score.tmp, and the launcher tries again before the next game "
                  "starts."});
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_TRUE(Exists("Data/Profiles/recording.tmp"));

    // The result stays beside its journal, never half recorded: once the files take
    // writes again, the next start finishes the recording, once.
    std::filesystem::remove(profiles / "UL.dbf");
    m_road.reset();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Launcher: A recording of a game's result was stopped before "
                                                     "its end; it has now been completed, once, for Ann."});
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_EQ(AnnOnDisk().missionScore, 1500);
    EXPECT_FALSE(Exists("Data/Profiles/recording.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp.unrecorded-1"));
}

TEST_F(GameWatchTest, AMissionDatabaseGoneBeforeTheAdvanceNeverMarksTheMissionComplete)
{
    PlayThroughTheStory(GameRun::Won(1500));
    std::filesystem::remove(m_install / "Data/Levels/Road.ldb");
    TickUntilNextStartOrEnd();
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L1"));
    EXPECT_FALSE(m_road->MissionFinished());
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_EQ(m_game.Starts(), 2);
    ASSERT_FALSE(m_host.boxes.empty());
    EXPECT_EQ(m_host.boxes.back(), "Error!: Could not open Level Database File");
    EXPECT_EQ(m_host.events.back(), "page MissionStatus");
}

TEST_F(GameWatchTest, SeveralMarkersAtOnceAreAllDeletedAndOnlyTheFirstIsActedOn)
{
    PlayThroughTheStory(GameRun::Ending(SessionOutcome::Quit));
    m_install.Write("Data/Profiles/lose.tmp", "");
    TickUntilNextStartOrEnd();
    // Loss comes before quit: the level is played again.
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level1.map");
    EXPECT_FALSE(Exists("Data/Profiles/lose.tmp"));
    EXPECT_FALSE(Exists("Data/Profiles/quit.tmp"));
}

struct EndCase {
    const char* what;
    SessionOutcome marker;
    bool restarted;          // the same thing started again, the window left minimised
    LauncherPage page;       // else the page the window comes back on
};

void PrintTo(const EndCase& c, std::ostream* out)
{
    *out << c.what;
}

class OtherModesTest : public PlayRoadTest, public testing::WithParamInterface<EndCase> {};

// A level played on its own: its win is logged as "LSELECT", the player's file is not
// touched, and the window comes back on the single-level page.
TEST_P(OtherModesTest, ALevelOnItsOwnEnds)
{
    const EndCase& c = GetParam();
    const std::vector<uint8_t> players = m_install.Read("Data/Profiles/U.dbf");
    ChooseSingleLevel("Road", 2, " 2 - Level Two");
    m_game.script.push_back(
        GameRun::Ending(c.marker, c.marker == SessionOutcome::Victory ? std::optional(SessionResult{2500, 1, 1, 2})
                                                                      : std::nullopt));
    Play();
    ASSERT_EQ(m_game.Starts(), 1);
    EXPECT_EQ(m_game.requests[0].sessionFile, "Road\\Level2.map");
    EXPECT_EQ(m_game.requests[0].carriedPoints, 0);
    EXPECT_EQ(m_game.requests[0].bronzeScore, 2000);
    TickUntilNextStartOrEnd();
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), players);
    if (c.restarted) {
        ASSERT_EQ(m_game.Starts(), 2);
        EXPECT_EQ(m_game.requests[1].sessionFile, "Road\\Level2.map");
        EXPECT_FALSE(m_host.Saw("restore"));
        return;
    }
    EXPECT_EQ(m_game.Starts(), 1);
    EXPECT_EQ(m_host.events.back(), "page " + PageName(c.page));
    if (c.marker == SessionOutcome::Victory) {
        EXPECT_TRUE(m_road->MissionFinished());
        const std::vector<ScoreRecord> scores = Scores();
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].attemptId, kSingleLevelAttemptId);
        EXPECT_EQ(scores[0].levelId, RecordIdFromText("R_L2"));
        EXPECT_EQ(scores[0].silverAward, 0);  // 2500 > 2000 only
        EXPECT_EQ(scores[0].bronzeAward, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SingleLevel, OtherModesTest,
    testing::Values(EndCase{"Victory", SessionOutcome::Victory, false, LauncherPage::SingleLevel},
                    EndCase{"Loss", SessionOutcome::Loss, true, LauncherPage::SingleLevel},
                    EndCase{"Quit", SessionOutcome::Quit, false, LauncherPage::SingleLevel},
                    EndCase{"NoMarker", SessionOutcome::None, false, LauncherPage::SingleLevel}),
    [](const auto& info) { return std::string(info.param.what); });

class CreditsTest : public PlayRoadTest, public testing::WithParamInterface<EndCase> {};

TEST_P(CreditsTest, TheCreditsEnd)
{
    const EndCase& c = GetParam();
    m_host.choice.page = LauncherPage::Credits;
    m_game.script.push_back(GameRun::Ending(c.marker, SessionResult{}));
    Play();
    ASSERT_EQ(m_game.Starts(), 1);
    const SessionRequest& credits = m_game.requests[0];
    EXPECT_EQ(credits.sessionFile, "Data\\Levels\\Credits.map");
    for (int32_t value : {credits.carriedPoints, credits.bronzeScore, credits.silverScore, credits.goldScore,
                          credits.greenScore})
        EXPECT_EQ(value, 0);
    TickUntilNextStartOrEnd();
    EXPECT_TRUE(Scores().empty());
    if (c.restarted) {
        ASSERT_EQ(m_game.Starts(), 2);
        EXPECT_EQ(m_game.requests[1].sessionFile, "Data\\Levels\\Credits.map");
        return;
    }
    EXPECT_EQ(m_host.events.back(), "page Credits");
    EXPECT_FALSE(m_road->InPlay());
}

INSTANTIATE_TEST_SUITE_P(Credits, CreditsTest,
                         testing::Values(EndCase{"Victory", SessionOutcome::Victory, false, LauncherPage::Credits},
                                         EndCase{"Loss", SessionOutcome::Loss, true, LauncherPage::Credits},
                                         EndCase{"Quit", SessionOutcome::Quit, false, LauncherPage::Credits}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace play_road_test
