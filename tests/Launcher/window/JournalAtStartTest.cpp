// A recording of a game's result that a stopped launcher left unfinished, met by the
// real window's own start: the launcher's core records the demo mission's first level
// and is ended in the middle (as a kill would end it), the files change as
// the case says, and then the window opens over them. It says each case once, in its
// own box, before the player and score files are read; the files end recorded once, or
// untouched with the result kept aside; a second start has nothing more to say.
#include "LauncherWindowFixture.h"

#include "Handover/SessionResult.h"
#include "Launcher/CalendarClock.h"
#include "Launcher/GuidSource.h"
#include "Launcher/PlayRoadFakes.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/RecordingStop.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionController.h"
#include "Launcher/SpawnedGame.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

// Its own namespace: the unity batch compiles it beside the other window tests.
namespace window_test::journal_at_start {
namespace {

namespace fs = std::filesystem;
using Stop = RecordingSteps::Stop;
using Box = std::pair<std::string, std::string>;  // caption, text

constexpr const char* kPlayers = "Data/Profiles/U.dbf";
constexpr const char* kScores = "Data/Profiles/UL.dbf";
constexpr const char* kResult = "Data/Profiles/score.tmp";
constexpr const char* kClaim = "Data/Profiles/started.tmp";
constexpr const char* kJournal = "Data/Profiles/recording.tmp";
constexpr const char* kAside = "Data/Profiles/score.tmp.unrecorded-1";

const SessionResult kWon{1500, 300000, 120000, 3};
const SessionResult kSecond{777, 300000, 90000, 1};
const RecordId kAnn = RecordIdFromText("AAAAAAAA");
const RecordId kBob = RecordIdFromText("BBBBBBBB");

// What changes in the files after the launcher stopped, before the window opens.
enum class Since {
    PlayerMovesOn,       // another launcher (or a copy put back) moved Ann on
    LogGrowsByAnother,   // Bob's win logged whole after the plan's log length
    ResultReplaced,      // a game started by hand left another result
    JournalCutToHalf,    // the journal torn
    JournalByteFlipped,  // the journal damaged: its "score logged" flag
    JournalUnreadable,   // a folder in the journal's place: it opens, but cannot be read
    ScoreLogUnopenable,  // a folder in the score log's place, mended afterwards
    ScoreRecordCutShort, // a piece of the plan's record at the log's end, as a kill inside the append leaves
};

// How the window's start leaves the files.
enum class Ends {
    KeptAside,     // nothing more written for the result, which is kept aside whole
    RecordedOnce,  // recorded once from the journal (and a result beside it kept aside)
    Waits,         // the journal and result stay until the files are mended
};

// Where a result kept aside leaves Ann.
enum class Ann {
    AsLeft,   // as the stop and the change left her
    PutBack,  // where she stood before the recording began: the plan's move undone
};

struct JournalCase {
    const char* what;
    Stop stop;
    Since since;
    Ends ends;
    Ann ann;
    std::vector<Box> told;  // the boxes of the window's first start, in their order
};

void PrintTo(const JournalCase& c, std::ostream* out)
{
    *out << c.what;
}

const std::string kStaleByProgress = "A game's result was found that was not recorded: its recording was begun, but its "
                                     "player's progress has changed since. It is kept as "
                                     "Data\\Profiles\\score.tmp.unrecorded-1.";
const std::string kStaleByLog = "A game's result was found that was not recorded: its recording was begun, but the "
                                "score log Data\\Profiles\\UL.dbf has changed since. It is kept as "
                                "Data\\Profiles\\score.tmp.unrecorded-1.";
const std::string kUnreadable = "A game's result was found whose recording was begun and left behind, and cannot be "
                                "read: it may have been recorded already, in whole or in part, and nothing more is "
                                "written for it. It is kept as Data\\Profiles\\score.tmp.unrecorded-1.";
const std::string kCompleted =
    "A recording of a game's result was stopped before its end; it has now been completed, once, for Ann.";
const std::string kUnclaimed = "A game's result was found that was not recorded: no launcher started its game, or "
                               "its game gave a result before. It is kept as Data\\Profiles\\score.tmp.unrecorded-1.";
const std::string kCannotComplete = "A recording of a game's result was stopped before its end, and cannot be "
                                    "completed now:\nData\\Profiles\\UL.dbf: the file cannot be opened\nNo game "
                                    "starts until it is: the launcher tries again at its next start and before the "
                                    "next game.";

class JournalAtStartTest : public LauncherWindowTest, public testing::WithParamInterface<JournalCase> {
protected:
    // Every game here has ended long before a launcher looks: the game's lock file, made
    // by the first look, is nobody's at once instead of after a game's time to lock it.
    static constexpr std::chrono::milliseconds kNoGameToWaitFor{0};

    JournalAtStartTest() { m_lockWaits.gameRelock = kNoGameToWaitFor; }
    ~JournalAtStartTest() override
    {
        m_window.reset();  // before its lock folder goes
    }

    // Ann on the demo mission's first level, Bob beside her with a win of his own in
    // the log; the first level's game has ended in victory while no launcher watched,
    // leaving its claim, result and marker.
    void AnnWonTheFirstLevelUnwatched()
    {
        PlayerRecord ann;
        ann.playerId = kAnn;
        ann.name = "Ann";
        ann.attemptId = RecordIdFromText("RUNANN01");
        ann.currentLevelId = RecordIdFromText("SC_L01");
        ann.missionPath = m_missionPath;
        PlayerRecord bob;
        bob.playerId = kBob;
        bob.name = "Bob";
        bob.attemptId = RecordIdFromText("RUNBOB01");
        bob.currentLevelId = RecordIdFromText("SC_L02");
        bob.missionPath = m_missionPath;
        bob.missionScore = 2500;
        ASSERT_EQ(PlayerStore().Append(ann), StoreStatus::Ok);
        ASSERT_EQ(PlayerStore().Append(bob), StoreStatus::Ok);
        ASSERT_EQ(ScoreStore().Append(BobsWin("BOBWIN01", "SC_L01", 2500)), StoreStatus::Ok);
        ASSERT_TRUE((SessionClaim{kAnn, ann.attemptId, ann.currentLevelId, PlayMode::Mission, m_missionPath}.Write()));
        ASSERT_TRUE(kWon.Write());
        m_install.Write("Data/Profiles/vict.tmp", std::string());
    }
    static ScoreRecord BobsWin(const char* record, const char* level, int32_t score)
    {
        ScoreRecord won;
        won.recordId = RecordIdFromText(record);
        won.playerId = kBob;
        won.levelId = RecordIdFromText(level);
        won.levelScore = score;
        return won;
    }

    // A launcher of the installation starts and meets the result, as the window's start
    // does, and is killed at `stop`: gone with its lock once this returns.
    bool ALauncherIsKilledAt(Stop stop)
    {
        return recording_stop::RecordAndStopAt(m_steps, stop, [this] {
            PlayerRoster roster;
            play_road_test::RecordingHost host;
            SpawnedGame game(kNoGameToWaitFor);
            SystemGuidSource guids;
            SystemCalendarClock calendar;
            SessionController launcher(roster, host, game, guids, calendar, &m_steps);
            launcher.StartUp([&roster](WriteGate&) { roster.Load(); });
        });
    }

    void Change(Since since)
    {
        switch (since) {
        case Since::PlayerMovesOn: {
            PlayerRecord ann = Player(kAnn);
            ann.currentLevelId = RecordIdFromText("SC_L03");
            ann.missionScore = 9000;
            ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::CurrentLevelId,
                                                PlayerRecord::Field::MissionScore, ann),
                      StoreStatus::Ok);
            return;
        }
        case Since::LogGrowsByAnother:
            ASSERT_EQ(ScoreStore().Append(BobsWin("BOBWIN02", "SC_L02", 3100)), StoreStatus::Ok);
            return;
        case Since::ResultReplaced:
            ASSERT_TRUE(kSecond.Write());
            return;
        case Since::JournalCutToHalf:
        case Since::JournalByteFlipped: {
            std::vector<uint8_t> journal = m_install.Read(kJournal);
            ASSERT_GT(journal.size(), 150u);
            if (since == Since::JournalCutToHalf)
                journal.resize(journal.size() / 2);
            else
                journal[5] ^= 0x04;  // the score logged or not
            m_install.Write(kJournal, journal);
            return;
        }
        case Since::JournalUnreadable:
            fs::remove(m_install / kJournal);
            fs::create_directory(m_install / kJournal);
            return;
        case Since::ScoreLogUnopenable:
            fs::rename(m_install / kScores, m_install / "UL.dbf.away");
            fs::create_directory(m_install / kScores);
            return;
        case Since::ScoreRecordCutShort: {
            std::vector<uint8_t> scores = m_install.Read(kScores);
            scores.resize(scores.size() + 20, 'S');
            m_install.Write(kScores, scores);
            return;
        }
        }
    }
    void Mend()
    {
        fs::remove(m_install / kScores);
        fs::rename(m_install / "UL.dbf.away", m_install / kScores);
    }

    // The window's start, from a closed launcher: the boxes it showed.
    std::vector<Box> OpenAgain()
    {
        m_window.reset();
        m_boxes.Clear();
        Open();
        QApplication::processEvents();
        std::vector<Box> told;
        for (const ShownBox& box : m_boxes.Shown())
            told.emplace_back(box.caption, box.text);
        return told;
    }

    static PlayerRecord Player(const RecordId& id)
    {
        std::vector<PlayerRecord> players;
        PlayerStore().Load(players);
        for (const PlayerRecord& player : players)
            if (player.playerId == id)
                return player;
        ADD_FAILURE() << "no such player on disk";
        return {};
    }
    static std::vector<ScoreRecord> ScoresOf(const RecordId& player)
    {
        std::vector<ScoreRecord> scores;
        ScoreStore().Load(scores);
        std::vector<ScoreRecord> of;
        for (const ScoreRecord& score : scores)
            if (score.playerId == player)
                of.push_back(score);
        return of;
    }
    bool Exists(const std::string& relative) const { return fs::exists(m_install / relative); }

    // The window read the player file as the start left it, not as it found it.
    void ExpectTheWindowReadAnnAsOnDisk()
    {
        const PlayerRecord onDisk = Player(kAnn);
        ASSERT_GE(Window().Roster().Count(), 1u);
        const PlayerRecord& shown = *Window().Roster().Slot(0);
        EXPECT_EQ(shown.playerId, kAnn);
        EXPECT_EQ(shown.currentLevelId, onDisk.currentLevelId);
        EXPECT_EQ(shown.missionScore, onDisk.missionScore);
    }
    // Recorded once: Ann moved on once, the level's score logged once and added once to
    // her mission score; Bob's record stays; nothing of the game's is left.
    void ExpectRecordedOnce()
    {
        const std::vector<ScoreRecord> anns = ScoresOf(kAnn);
        ASSERT_EQ(anns.size(), 1u);
        EXPECT_EQ(anns[0].levelId, RecordIdFromText("SC_L01"));
        EXPECT_EQ(anns[0].levelScore, kWon.levelScore);
        EXPECT_EQ(ScoresOf(kBob).size(), 1u);
        EXPECT_EQ(Player(kAnn).currentLevelId, RecordIdFromText("SC_L02"));
        EXPECT_EQ(Player(kAnn).missionScore, kWon.levelScore);
        EXPECT_FALSE(Exists(kResult));
        EXPECT_FALSE(Exists(kClaim));
        EXPECT_FALSE(Exists(kJournal));
    }

    recording_stop::StoppingSteps m_steps;
    const std::string m_missionPath = "Data\\Levels\\" + kDemoMission + ".ldb";
    // Another test's game holding the lock would make the start leave what games left untouched.
    OwnLockFolder m_lockFolder{m_install / "run"};
};

TEST_P(JournalAtStartTest, TheWindowsStartSaysItOnceAndLeavesTheFilesRight)
{
    const JournalCase& c = GetParam();
    AnnWonTheFirstLevelUnwatched();
    const std::vector<uint8_t> playersBefore = m_install.Read(kPlayers);
    ASSERT_TRUE(ALauncherIsKilledAt(c.stop)) << "the recording never came to this point";
    ASSERT_TRUE(Exists(kJournal));
    Change(c.since);
    const std::vector<uint8_t> playersLeft = m_install.Read(kPlayers);
    // (A score log that is a folder holds no bytes to compare.)
    const std::vector<uint8_t> scoresLeft =
        fs::is_regular_file(m_install / kScores) ? m_install.Read(kScores) : std::vector<uint8_t>{};

    EXPECT_EQ(OpenAgain(), c.told);
    ExpectTheWindowReadAnnAsOnDisk();
    switch (c.ends) {
    case Ends::KeptAside:
        EXPECT_EQ(m_install.Read(kPlayers), c.ann == Ann::PutBack ? playersBefore : playersLeft);
        EXPECT_EQ(m_install.Read(kScores), scoresLeft);
        EXPECT_TRUE(ScoresOf(kAnn).empty());
        EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
        EXPECT_FALSE(Exists(kResult));
        EXPECT_FALSE(Exists(kClaim));
        EXPECT_FALSE(Exists(kJournal));
        break;
    case Ends::RecordedOnce:
        ExpectRecordedOnce();
        // Met before the files were read: the piece the journal cuts away is no damage.
        EXPECT_FALSE(Exists("Data/Profiles/UL.dbf.damaged-1"));
        if (c.since == Since::ResultReplaced)
            EXPECT_EQ(m_install.Read(kAside), kSecond.Encode());
        else
            EXPECT_FALSE(Exists(kAside));
        break;
    case Ends::Waits:
        EXPECT_EQ(m_install.Read(kPlayers), playersLeft);
        EXPECT_TRUE(fs::is_directory(m_install / kScores));
        EXPECT_TRUE(Exists(kJournal));
        EXPECT_EQ(m_install.Read(kResult), kWon.Encode());
        EXPECT_FALSE(Exists(kAside));
        // Mended, the next start completes it once.
        Mend();
        EXPECT_EQ(OpenAgain(), (std::vector<Box>{{"Launcher", kCompleted}}));
        ExpectTheWindowReadAnnAsOnDisk();
        ExpectRecordedOnce();
        EXPECT_FALSE(Exists(kAside));
        break;
    }

    // A second start finds nothing of it.
    const std::vector<uint8_t> players = m_install.Read(kPlayers);
    const std::vector<uint8_t> scores = m_install.Read(kScores);
    const std::vector<uint8_t> aside = m_install.Read(kAside);
    EXPECT_EQ(OpenAgain(), std::vector<Box>{}) << "a second start had more to say";
    EXPECT_EQ(m_install.Read(kPlayers), players);
    EXPECT_EQ(m_install.Read(kScores), scores);
    EXPECT_EQ(m_install.Read(kAside), aside);
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp.unrecorded-2"));
    EXPECT_FALSE(Exists(kJournal));
}

INSTANTIATE_TEST_SUITE_P(
    JournalAtStart, JournalAtStartTest,
    testing::Values(
        JournalCase{"StaleByProgressBeforeAnyWrite", Stop::JournalWritten, Since::PlayerMovesOn, Ends::KeptAside,
                    Ann::AsLeft, {{"Launcher", kStaleByProgress}}},
        JournalCase{"StaleByProgressAfterTheMoveOn", Stop::ProgressWritten, Since::PlayerMovesOn, Ends::KeptAside,
                    Ann::AsLeft, {{"Launcher", kStaleByProgress}}},
        JournalCase{"StaleByTheLogAfterTheMoveOn", Stop::ProgressWritten, Since::LogGrowsByAnother, Ends::KeptAside,
                    Ann::PutBack, {{"Launcher", kStaleByLog}}},
        JournalCase{"ResultReplacedBeforeAnyWrite", Stop::JournalWritten, Since::ResultReplaced, Ends::RecordedOnce,
                    Ann::AsLeft, {{"Launcher", kCompleted}, {"Launcher", kUnclaimed}}},
        JournalCase{"JournalCutToHalfAfterTheMoveOn", Stop::ProgressWritten, Since::JournalCutToHalf,
                    Ends::KeptAside, Ann::AsLeft, {{"Launcher", kUnreadable}}},
        JournalCase{"JournalByteFlippedBeforeAnyWrite", Stop::JournalWritten, Since::JournalByteFlipped,
                    Ends::KeptAside, Ann::AsLeft, {{"Launcher", kUnreadable}}},
        JournalCase{"JournalUnreadableAfterTheMoveOn", Stop::ProgressWritten, Since::JournalUnreadable,
                    Ends::KeptAside, Ann::AsLeft, {{"Launcher", kUnreadable}}},
        JournalCase{"ScoreRecordCutShortAfterTheMoveOn", Stop::ProgressWritten, Since::ScoreRecordCutShort,
                    Ends::RecordedOnce, Ann::AsLeft, {{"Launcher", kCompleted}}},
        JournalCase{"ScoreLogUnopenableAfterTheMoveOn", Stop::ProgressWritten, Since::ScoreLogUnopenable, Ends::Waits,
                    Ann::AsLeft, {{"Error!", kCannotComplete}}}),
    [](const testing::TestParamInfo<JournalCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace window_test::journal_at_start
