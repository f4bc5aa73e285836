// The Play button on each page: the request written for the game, the player's run
// written to U.dbf, and the starts refused with a box before any file is changed.
#include "Launcher/PreviewImages.h"
#include "Launcher/RecordId.h"
#include "PlayRoadFixture.h"
#include "support/NoiseBytes.h"

#include <sys/wait.h>
#include <unistd.h>

namespace play_road_test {
namespace {

class PlayStartTest : public PlayRoadTest {};

// The id of a process that has ended: a child that exits at once and is waited for.
pid_t EndedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

TEST_F(PlayStartTest, ANewGameStartsTheRunAtTheMissionsFirstRecord)
{
    const PlayerRecord before = AnnOnDisk();
    ChooseNewGame();
    Play();

    const PlayerRecord ann = AnnOnDisk();
    EXPECT_EQ(ann.playerId, before.playerId);
    EXPECT_EQ(ann.name, "Ann");
    EXPECT_NE(ann.attemptId, RecordId{});
    EXPECT_EQ(ann.currentLevelId, RecordIdFromText("R_STORY"));
    EXPECT_EQ(ann.missionPath, kRoadPath);
    EXPECT_EQ(ann.missionScore, 0);
    EXPECT_EQ(ann.reserved, 0);
    EXPECT_EQ(m_roster.Slot(0)->attemptId, ann.attemptId);

    ASSERT_EQ(m_game.Starts(), 1);
    EXPECT_EQ(m_game.requests[0].sessionFile, "Road\\Story.bml");
    EXPECT_EQ(m_game.requests[0].carriedPoints, 0);
    EXPECT_EQ(m_road->Mode(), PlayMode::Mission);
    EXPECT_TRUE(m_road->InPlay());
    EXPECT_TRUE(m_host.watching);
    EXPECT_EQ(m_host.events, (std::vector<std::string>{"player 0", "page MissionStatus", "minimise"}));
}

TEST_F(PlayStartTest, ANewGameWithoutAChosenMissionPlaysTheDefaultMission)
{
    MakeMission(m_install, "Stagecraze - Full Version", kRoadMission);
    ChooseNewGame("<Select Mission>");
    Play();
    EXPECT_EQ(AnnOnDisk().missionPath, "Data\\Levels\\Stagecraze - Full Version.ldb");
    EXPECT_EQ(m_game.Starts(), 1);
}

TEST_F(PlayStartTest, ANewMissionOverOneInProgressIsAskedForFirst)
{
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    ChooseNewGame();
    Play();
    TickUntilNextStartOrEnd();
    const std::vector<uint8_t> inProgress = m_install.Read("Data/Profiles/U.dbf");
    const RecordId firstRun = AnnOnDisk().attemptId;

    m_host.newMissionAnswer = false;
    ChooseNewGame();
    Play();
    EXPECT_TRUE(m_host.Saw("ask new mission"));
    EXPECT_EQ(m_game.Starts(), 1);
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), inProgress);

    m_host.newMissionAnswer = true;
    Play();
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_NE(AnnOnDisk().attemptId, firstRun);  // a new run
    EXPECT_NE(AnnOnDisk().attemptId, RecordId{});
}

TEST_F(PlayStartTest, TheMissionStatusStartPlaysTheLevelU_dbfHoldsWithTheMissionScoreCarried)
{
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    ChooseNewGame();
    Play();
    TickUntilNextStartOrEnd();
    // Another writer moved the player on meanwhile, its score with it: the file is what
    // counts, not the table the launcher read before.
    PlayerRecord moved = AnnOnDisk();
    moved.currentLevelId = RecordIdFromText("R_L3");
    moved.missionScore = 4200;
    ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::CurrentLevelId, PlayerRecord::Field::MissionScore, moved),
              StoreStatus::Ok);
    ASSERT_NE(m_roster.Slot(0)->missionScore, 4200);

    ASSERT_EQ(m_host.choice.page, LauncherPage::MissionStatus);
    Play();
    ASSERT_EQ(m_game.Starts(), 2);
    EXPECT_EQ(m_game.requests[1].sessionFile, "Road\\Level3.map");
    EXPECT_EQ(m_game.requests[1].carriedPoints, 4200);
    EXPECT_EQ(m_game.requests[1].bronzeScore, 3000);
    EXPECT_EQ(m_game.requests[1].silverScore, 4000);
    EXPECT_EQ(m_game.requests[1].goldScore, 5000);
    EXPECT_EQ(m_game.requests[1].greenScore, 6000);
}

// The medal screen gets the run's level scores (other runs' left out) and every
// threshold summed over the mission's levels.
TEST_F(PlayStartTest, TheMissionCompleteScreenGetsTheRunsTotalsAndTheSummedThresholds)
{
    m_game.script.push_back(GameRun::Ending(SessionOutcome::Quit));
    ChooseNewGame();
    Play();
    TickUntilNextStartOrEnd();
    const PlayerRecord ann = AnnOnDisk();
    for (auto [attempt, score] : {std::pair{ann.attemptId, 1500}, {RecordIdFromText("OTHERRUN"), 9999},
                                   {ann.attemptId, 2500}, {kSingleLevelAttemptId, 777}}) {
        ScoreRecord record;
        record.recordId = RecordIdFromText("REC" + std::to_string(score));
        record.playerId = ann.playerId;
        record.attemptId = attempt;
        record.levelScore = score;
        ASSERT_EQ(ScoreStore().Append(record), StoreStatus::Ok);
    }
    PlayerRecord atTheEnd = ann;
    atTheEnd.currentLevelId = RecordIdFromText("R_DONE");
    ASSERT_EQ(PlayerStore().WriteField(0, PlayerRecord::Field::CurrentLevelId, atTheEnd), StoreStatus::Ok);

    Play();
    ASSERT_EQ(m_game.Starts(), 2);
    const SessionRequest& medal = m_game.requests[1];
    EXPECT_EQ(medal.sessionFile, "MissComp.map");
    EXPECT_EQ(medal.carriedPoints, 4000);
    EXPECT_EQ(medal.bronzeScore, 6000);
    EXPECT_EQ(medal.silverScore, 9000);
    EXPECT_EQ(medal.goldScore, 12000);
    EXPECT_EQ(medal.greenScore, 15000);
}

TEST_F(PlayStartTest, ALevelOnItsOwnNeedsALevelChosen)
{
    ChooseSingleLevel("Road", 0, "");
    Play();
    ChooseSingleLevel("Road", 2, "");
    Play();
    EXPECT_EQ(m_host.boxes, (std::vector<std::string>{"Launcher: Please select a Mission and a Level to play.",
                                                      "Launcher: Please select a Level to play."}));
    EXPECT_EQ(m_game.Starts(), 0);
    EXPECT_FALSE(Exists("Data/Profiles/temp.tmp"));
}

TEST_F(PlayStartTest, APlayWhileAGameIsInPlayStartsNothing)
{
    ChooseNewGame();
    Play();
    const std::vector<uint8_t> players = m_install.Read("Data/Profiles/U.dbf");
    Play();
    m_host.choice.page = LauncherPage::Credits;
    Play();
    EXPECT_EQ(m_game.Starts(), 1);
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), players);
    EXPECT_FALSE(m_host.Saw("ask new mission"));
}

// A game already running holds the lock: a second would end at once and leave the
// launcher waiting on the first one's result. Play says so and starts nothing.
TEST_F(PlayStartTest, APlayWhileAnotherGameHoldsTheLockStartsNothing)
{
    m_game.foreignLock = true;
    const std::vector<uint8_t> players = m_install.Read("Data/Profiles/U.dbf");
    for (LauncherPage page : {LauncherPage::NewGame, LauncherPage::Credits}) {
        ChooseNewGame();
        m_host.choice.page = page;
        Play();
    }
    EXPECT_EQ(m_host.boxes, std::vector<std::string>(2, "Error!: The game is already running. Please end it before "
                                                         "starting another game from here."));
    EXPECT_EQ(m_game.Starts(), 0);
    EXPECT_FALSE(m_road->InPlay());
    EXPECT_FALSE(m_host.minimised);
    EXPECT_FALSE(Exists("Data/Profiles/temp.tmp"));
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), players);

    m_game.foreignLock = false;
    Play();
    EXPECT_EQ(m_game.Starts(), 1);
}

TEST_F(PlayStartTest, TheLevelsPicturesReplaceThePreviewsThatExist)
{
    m_install.Write("Data/UI/LevelMan/Images/SShot1.png", "old one");
    m_install.Write("Data/UI/LevelMan/Images/SShot2.png", "old two");
    m_install.Write("Data/Levels/Road/Images/Level2_1.png", "level two, first");
    EXPECT_EQ(preview_images::SourceOf("Road\\Level2.map", 1), "Data\\Levels\\Road\\Images\\Level2_1.png");
    EXPECT_EQ(preview_images::SourceOf("Level01.map", 2), "Data\\Levels\\Images\\Level01_2.png");

    ChooseSingleLevel("Road", 2, " 2 - Level Two");
    Play();
    EXPECT_EQ(m_install.Read("Data/UI/LevelMan/Images/SShot1.png"), m_install.Read("Data/Levels/Road/Images/Level2_1.png"));
    const std::vector<uint8_t> two = m_install.Read("Data/UI/LevelMan/Images/SShot2.png");
    EXPECT_EQ(std::string(two.begin(), two.end()), "old two");

    // Without the targets nothing is created; an empty picture replaces nothing.
    std::filesystem::remove_all(m_install / "Data/UI");
    m_install.Write("Data/Levels/Images/Level01_1.png", "");
    EXPECT_EQ(preview_images::CopyFor("Road\\Level2.map"), 0);
    EXPECT_FALSE(Exists("Data/UI/LevelMan/Images/SShot1.png"));
}

// Starts refused before anything is written: the player's run, the request and the
// score log stay as they were, and the window is not minimised.
TEST_F(PlayStartTest, AGameThatCannotBeStartedIsToldAndNothingIsChanged)
{
    struct Case {
        const char* what;
        std::optional<std::string> problem, failure;
    };
    const Case cases[] = {
        {"missing", "./Glowmarsh: No such file or directory", std::nullopt},
        {"not executable", "./Glowmarsh: Permission denied", std::nullopt},
        {"refused by the system", std::nullopt, "./Glowmarsh: Exec format error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.boxes.clear();
        m_host.events.clear();
        m_game.startProblem = c.problem;
        m_game.startFailure = c.failure;
        const std::vector<uint8_t> players = m_install.Read("Data/Profiles/U.dbf");
        for (LauncherPage page : {LauncherPage::NewGame, LauncherPage::Credits}) {
            ChooseNewGame();
            m_host.choice.page = page;
            Play();
        }
        ASSERT_EQ(m_host.boxes.size(), 2u);
        const std::string reason = c.problem ? *c.problem : *c.failure;
        EXPECT_EQ(m_host.boxes[0], "Error!: The game could not be started:\n" + reason);
        EXPECT_FALSE(m_road->InPlay());
        EXPECT_FALSE(m_host.minimised);
        EXPECT_FALSE(m_host.watching);
        EXPECT_FALSE(Exists("Data/Profiles/temp.tmp"));
        EXPECT_FALSE(Exists("Data/Profiles/UL.dbf"));
        if (c.problem) {  // seen before the run was written
            EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), players);
        }
    }
    EXPECT_EQ(m_game.Starts(), 0);
}

// Missing, empty, cut inside its last record (the mission would end there as if
// complete), or noise in whole records (a level name no request can carry): no start,
// a box that says which (a damaged one with what is wrong), and the player's record
// keeps no mission it could not play.
TEST_F(PlayStartTest, AMissionDatabaseThatCannotBeReadStartsNothing)
{
    m_install.Write("Data/Levels/Empty.ldb", "");
    std::vector<uint8_t> cut = m_install.Read("Data/Levels/Road.ldb");
    cut.resize(cut.size() - 100);
    m_install.Write("Data/Levels/Cut.ldb", cut);
    m_install.Write("Data/Levels/Noise.ldb", NoiseBytes(3 * LevelDbRecord::kSize));
    const std::string damaged = "Error!: The mission database is damaged and cannot be played:\nData\\Levels\\";
    const struct {
        const char* mission;
        std::string box;  // the whole text, or its start for a damaged database
    } cases[] = {
        {"Gone", "Error!: Could not open Level Database File"},
        {"Empty", "Error!: Could not open Level Database File"},
        {"Cut", damaged + "Cut.ldb: the file ends in an incomplete record"},
        {"Noise", damaged + "Noise.ldb: record 1 cannot be right: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mission);
        m_host.boxes.clear();
        ChooseNewGame(c.mission);
        Play();
        ASSERT_EQ(m_host.boxes.size(), 1u);
        EXPECT_EQ(m_host.boxes[0].rfind(c.box, 0), 0u) << m_host.boxes[0];
    }
    EXPECT_EQ(m_game.Starts(), 0);
    EXPECT_TRUE(AnnOnDisk().missionPath.empty());
}

TEST_F(PlayStartTest, ARequestThatCannotBeWrittenStartsNothing)
{
    m_install.Write("Data/Profiles/temp.tmp/in the way", "a folder where the request goes");
    m_host.choice.page = LauncherPage::Credits;
    Play();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{
                                "Error!: The game was not started: its request Data\\Profiles\\temp.tmp could not be "
                                "written."});
    EXPECT_EQ(m_game.Starts(), 0);
    EXPECT_FALSE(m_road->InPlay());
}

// Markers and a result left by a run that was cut short are never taken for the new
// game's: they go before it starts (the result kept aside first, see UnwatchedResultTest).
TEST_F(PlayStartTest, LeftoversOfAnEarlierRunAreDeletedBeforeAStart)
{
    const pid_t killedWriter = EndedProcessId();
    const std::string halfWritten = "score.tmp.new-" + std::to_string(killedWriter) + "-0";
    for (const std::string& file : {std::string("score.tmp"), std::string("vict.tmp"), std::string("lose.tmp"),
                                    std::string("quit.tmp"), std::string("tut.tmp"), halfWritten})
        m_install.Write("Data/Profiles/" + file, std::string(16, '\x11'));
    GameRun lingering;
    lingering.endAt = 3;
    m_game.script.push_back(lingering);
    ChooseNewGame();
    Play();
    for (const char* file : {"score.tmp", "vict.tmp", "lose.tmp", "quit.tmp", "tut.tmp"})
        EXPECT_FALSE(Exists(std::string("Data/Profiles/") + file)) << file;
    EXPECT_FALSE(Exists("Data/Profiles/" + halfWritten));
    Tick();
    Tick();
    EXPECT_TRUE(m_road->InPlay());
    EXPECT_EQ(m_game.Starts(), 1);
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_STORY"));
}

}  // namespace
}  // namespace play_road_test
