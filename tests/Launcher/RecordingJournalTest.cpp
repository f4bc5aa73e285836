// Recording a game's result happens exactly once, whatever stops it: the move on, the
// score record and the mission score once each, or nothing at all with the result kept.
// A launcher is stopped at each point of a recording, then two launchers are started
// over what it left, after the files changed or not; a journal that cannot be trusted
// writes nothing more. What a folder that refuses changes does is RecordingRefusalTest's;
// what a recording keeps aside and leaves alone is RecordingKeepingTest's.
#include "RecordingJournalFixture.h"

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::recording_journal {
namespace {

class RecordingStopTest : public RecordingJournalTest, public testing::WithParamInterface<StopCase> {};

TEST_P(RecordingStopTest, LeavesTheResultRecordedOnceOverTwoStarts)
{
    const auto [meeting, stop] = GetParam();
    WinTheFirstLevel(meeting);
    ASSERT_TRUE(RecordAndStopAt(meeting, stop)) << "the recording never came to this point";
    if (stop == Stop::Checked) {
        // Stopped before its first write: nothing is recorded, the result and its claim
        // stay whole for the next look.
        ExpectNothingRecorded();
        ExpectResultInPlace();
        EXPECT_FALSE(Exists(kJournal));
    }
    EndTheLauncher();
    StartTheNextLauncher();
    // Once a journal was written, the next start says that the recording was completed,
    // wherever it stopped. Before it, nothing tells a result met by a launcher from one
    // of a game no launcher watched: the box says only what is sure.
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{stop == Stop::Checked ? kClosedBox : kCompletedBox});
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    ExpectRecordedOnce();
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, RecordingStopTest, testing::ValuesIn(AllStops()), StopCaseName);

// A level played on its own that ended without a score records nothing: no journal is
// written, and only the claim tells that a launcher met the result. Stopped at either
// of its removals, the next start ends as the launcher would have, without a word: the
// result is never taken for one no launcher started, and never kept aside.
class NothingToRecordStopTest : public RecordingJournalTest, public testing::WithParamInterface<StopCase> {
protected:
    void EndTheLevelWithoutAScore(Meeting meeting)
    {
        GameRun level;
        level.endAt = meeting == Meeting::Watched ? 0 : 1;
        m_game.script.push_back(level);
        ChooseSingleLevel("Road", 1, "Level One");
        Play();
        ASSERT_TRUE(m_road->InPlay());
        if (meeting != Meeting::Watched) {
            m_road.reset();
            if (meeting == Meeting::AtPlay) {
                EXPECT_FALSE(StartTheNextLauncher());
            }
        }
        ASSERT_TRUE((SessionResult{0, 300000, 0, 0}.Write()));
        WriteMarkerFile(static_cast<int8_t>(SessionOutcome::Quit));
        m_players = m_install.Read("Data/Profiles/U.dbf");
        if (meeting != Meeting::Watched)
            LetTheGameEnd();
    }
};

TEST_P(NothingToRecordStopTest, EndsAsAnUnstoppedRecording)
{
    const auto [meeting, stop] = GetParam();
    EndTheLevelWithoutAScore(meeting);
    ASSERT_TRUE(RecordAndStopAt(meeting, stop)) << "the recording never came to this point";
    EXPECT_FALSE(Exists(kJournal));
    EndTheLauncher();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{});
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    ExpectNothingRecorded();
    EXPECT_FALSE(Exists(kResult));
    EXPECT_FALSE(Exists(kClaim));
    EXPECT_FALSE(Exists(kAside));
}

// A recording that writes nothing has no stops but its two removals.
std::vector<StopCase> RemovalStops()
{
    std::vector<StopCase> cases;
    for (Meeting meeting : kEveryMeeting)
        for (Stop stop : {Stop::ClaimRemoved, Stop::ResultRemoved})
            cases.push_back({meeting, stop});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, NothingToRecordStopTest, testing::ValuesIn(RemovalStops()),
                         StopCaseName);

// What changes in the files after a launcher stopped in a recording, before the next
// one starts: another launcher (or a file put back from a copy) moves the player on or
// begins another mission run for him, logs another player's win (and then moves the
// player on), or a game started by hand leaves a second result in score.tmp.
enum class Since { PlayerMovesOn, PlayerBeginsAnotherRun, LogGrowsByAnother, LogGrowsThenPlayerMovesOn, ResultReplaced };

const char* SinceName(Since since)
{
    switch (since) {
    case Since::PlayerMovesOn: return "PlayerMovesOn";
    case Since::PlayerBeginsAnotherRun: return "PlayerBeginsAnotherRun";
    case Since::LogGrowsByAnother: return "LogGrowsByAnother";
    case Since::LogGrowsThenPlayerMovesOn: return "LogGrowsThenPlayerMovesOn";
    case Since::ResultReplaced: return "ResultReplaced";
    }
    return "?";
}

const SessionResult kSecond{777, 300000, 90000, 1};

struct SinceCase {
    Meeting meeting;
    Stop stop;
    Since since;
};

// A recording is whole or nothing, whatever changed since it stopped: the player's new
// progress and another's records are never written over or cut, a result never lost.
class ChangedSinceTheStopTest : public RecordingJournalTest, public testing::WithParamInterface<SinceCase> {
protected:
    void Change(Since since)
    {
        PlayerRecord ann = AnnOnDisk();
        switch (since) {
        case Since::LogGrowsThenPlayerMovesOn:
            Change(Since::LogGrowsByAnother);
            Change(Since::PlayerMovesOn);
            return;
        case Since::PlayerMovesOn:
            MoveAnnOnElsewhere();
            return;
        case Since::PlayerBeginsAnotherRun:
            // The run alone: the fields may hold what the plan found or left.
            ann.attemptId = RecordIdFromText("RUN2RUN2");
            ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::AttemptId, PlayerRecord::Field::AttemptId, ann),
                      StoreStatus::Ok);
            return;
        case Since::LogGrowsByAnother:
            LogBobsWin();
            return;
        case Since::ResultReplaced:
            ASSERT_TRUE(kSecond.Write());
            return;
        }
    }
    std::vector<ScoreRecord> ScoresOf(const RecordId& player) const
    {
        std::vector<ScoreRecord> of;
        for (const ScoreRecord& score : Scores())
            if (score.playerId == player)
                of.push_back(score);
        return of;
    }
    std::vector<ScoreRecord> AnnsScores() const { return ScoresOf(AnnOnDisk().playerId); }
    std::vector<ScoreRecord> BobsScores() const { return ScoresOf(RecordIdFromText("BOB00001")); }
};

TEST_P(ChangedSinceTheStopTest, RecordsWholeOrKeepsTheResult)
{
    const auto [meeting, stop, since] = GetParam();
    WinTheFirstLevel(meeting);
    ASSERT_TRUE(RecordAndStopAt(meeting, stop)) << "the recording never came to this point";
    Change(since);
    const std::vector<uint8_t> changedPlayers = m_install.Read("Data/Profiles/U.dbf");
    const std::vector<ScoreRecord> bobs = BobsScores();
    EndTheLauncher();
    StartTheNextLauncher();
    const std::vector<std::string> told = m_host.boxes;
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty()) << "a second start had more to say";

    // Where every write of the plan was made before the change, the change is the
    // player's own later business; before that, a changed player or log is stale.
    const bool allWritten = stop >= Stop::WritesMarked;
    const bool journalled = stop != Stop::Checked;
    const bool playerChanged =
        since == Since::PlayerMovesOn || since == Since::PlayerBeginsAnotherRun || since == Since::LogGrowsThenPlayerMovesOn;
    const bool logChanged = since == Since::LogGrowsByAnother && journalled && stop < Stop::ScoreAppended;
    // Stale by the player once the score record is in the log with another's after it:
    // that record is never cut, and the box says it stands.
    const bool recordStands = since == Since::LogGrowsThenPlayerMovesOn && stop == Stop::ScoreAppended;
    EXPECT_EQ(BobsScores().size(), bobs.size()) << "another player's record was cut";
    if ((playerChanged && !allWritten) || logChanged) {
        // Nothing more recorded: the player as the change left him (and put back where the
        // plan had moved him before the log changed), the result kept aside whole.
        EXPECT_EQ(AnnsScores().size(), recordStands ? 1u : 0u);
        if (playerChanged)
            EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), changedPlayers);
        else
            EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), m_players);
        EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
        ASSERT_EQ(told.size(), 1u);
        const std::string recordStandsBox =
            "Launcher: A game's result was found whose recording was begun and left unfinished: its score record "
            "is in Data\\Profiles\\UL.dbf, but its player's progress has changed since, so the player was not "
            "moved on for it. It is kept as Data\\Profiles\\score.tmp.unrecorded-1.";
        if (recordStands)
            EXPECT_EQ(told[0], recordStandsBox);
        else
            EXPECT_TRUE(told[0].starts_with("Launcher: A game's result was found that was not recorded: ")) << told[0];
    } else if (since == Since::ResultReplaced && !journalled) {
        // Nothing was written for the first result, which the game started by hand
        // replaced: the claim goes with the result that is there.
        ASSERT_EQ(AnnsScores().size(), 1u);
        EXPECT_EQ(AnnsScores()[0].levelScore, kSecond.levelScore);
        EXPECT_FALSE(Exists(kAside));
        EXPECT_EQ(told.size(), 1u);
    } else {
        // Recorded once, from the plan; a second result beside it is kept aside as one.
        ASSERT_EQ(AnnsScores().size(), 1u);
        EXPECT_EQ(AnnsScores()[0].levelScore, kWon.levelScore);
        if (playerChanged) {
            EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), changedPlayers);
        } else {
            EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
            EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore);
        }
        // A journal met says that its recording was completed, wherever it stopped.
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told[0], journalled ? kCompletedBox : kClosedBox);
        if (since == Since::ResultReplaced) {
            EXPECT_EQ(m_install.Read(kAside), kSecond.Encode());
            EXPECT_EQ(told.size(), 2u);
        } else {
            EXPECT_FALSE(Exists(kAside));
            EXPECT_EQ(told.size(), 1u);
        }
    }
    EXPECT_FALSE(Exists(kResult));
    EXPECT_FALSE(Exists(kClaim));
    EXPECT_FALSE(Exists(kJournal));
}

std::vector<SinceCase> AllChanges()
{
    // The journal a stopped launcher leaves is the same however the take-over met the
    // result, at start or at Play: its own watch and Play stand for both ways.
    std::vector<SinceCase> cases;
    for (Meeting meeting : {Meeting::Watched, Meeting::AtPlay})
        for (Stop stop : kEveryStop)
            for (Since since : {Since::PlayerMovesOn, Since::PlayerBeginsAnotherRun, Since::LogGrowsByAnother,
                                Since::LogGrowsThenPlayerMovesOn, Since::ResultReplaced})
                cases.push_back({meeting, stop, since});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, ChangedSinceTheStopTest, testing::ValuesIn(AllChanges()),
                         [](const testing::TestParamInfo<SinceCase>& info) {
                             return std::string(MeetingName(info.param.meeting)) + recording_stop::StopName(info.param.stop) +
                                    SinceName(info.param.since);
                         });

// A score record cut short in the score log (a kill inside the write, or a power cut):
// its piece goes and the record is written once, whole.
TEST_F(RecordingJournalTest, AScoreRecordCutShortIsWrittenOnceWhole)
{
    WinTheFirstLevel(Meeting::Watched);
    ASSERT_TRUE(RecordAndStopAt(Meeting::Watched, Stop::ProgressWritten));
    ASSERT_TRUE(Exists(kJournal));
    std::ofstream(m_install / "Data/Profiles/UL.dbf", std::ios::binary | std::ios::app) << std::string(20, 'S');
    StartTwice();
    ExpectRecordedOnce();
    EXPECT_FALSE(Exists("Data/Profiles/UL.dbf.damaged-1"));
}

// A journal whose player has moved on since (another launcher, a file put back from a
// copy) is never written over that progress: its result is kept aside with a word.
TEST_F(RecordingJournalTest, AJournalWhosePlayerHasMovedOnSinceWritesNothing)
{
    WinTheFirstLevel(Meeting::AtStart);
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::JournalWritten));
    MoveAnnOnElsewhere();
    EndTheLauncher();
    StartTheNextLauncher();
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L3"));
    EXPECT_EQ(AnnOnDisk().missionScore, 9000);
    EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{
                                "Launcher: A game's result was found that was not recorded: its recording was begun, "
                                "but its player's progress has changed since. It is kept as "
                                "Data\\Profiles\\score.tmp.unrecorded-1."});
    EXPECT_FALSE(Exists(kJournal));
    EXPECT_FALSE(Exists(kClaim));
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_TRUE(Scores().empty());
}

// A journal whose next write fails for now (the player file cannot be opened) stays,
// with its result, and says so; no game starts meanwhile. Mended, it is finished once.
TEST_F(RecordingJournalTest, AJournalThatCannotBeFinishedNowWaitsForTheFiles)
{
    WinTheFirstLevel(Meeting::AtStart);
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::JournalWritten));
    const fs::path players = m_install / "Data/Profiles/U.dbf";
    fs::rename(players, m_install / "U.dbf.away");
    fs::create_directory(players);
    EndTheLauncher();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{
                                "Error!: A recording of a game's result was stopped before its end, and cannot be "
                                "completed now:\nData\\Profiles\\U.dbf: the file cannot be opened\nNo game starts "
                                "until it is: the launcher tries again at its next start and before the next game."});
    EXPECT_TRUE(Exists(kJournal));
    EXPECT_EQ(m_install.Read(kResult), kWon.Encode());
    EXPECT_TRUE(Scores().empty());

    fs::remove(players);
    fs::rename(m_install / "U.dbf.away", players);
    m_road.reset();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Launcher: A recording of a game's result was stopped before "
                                                     "its end; it has now been completed, once, for Ann."});
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    ExpectRecordedOnce();
}

// A journal that cannot be trusted (torn, damaged, another program's, unreadable) says
// nothing sure of what was written: nothing more is, whatever the files hold. The result
// beside it is kept aside whole and the box says why; without a result beside it (the
// recording had come to its removals), the journal goes with a word.
enum class Damage { CutToHalf, FlagsByteFlipped, LengthByteFlipped, NoPlanOfOurs, Unreadable };

struct UntrustedCase {
    const char* what;
    Stop stop;  // where the launcher that left it stopped
    Damage damage;
};

class UntrustedJournalTest : public RecordingJournalTest, public testing::WithParamInterface<UntrustedCase> {
protected:
    void Damage(Damage damage)
    {
        std::vector<uint8_t> journal = m_install.Read(kJournal);
        ASSERT_GT(journal.size(), 150u);
        switch (damage) {
        case Damage::CutToHalf:
            journal.resize(journal.size() / 2);
            break;
        case Damage::FlagsByteFlipped:
            journal[5] ^= 0x04;  // the score logged or not
            break;
        case Damage::LengthByteFlipped:
            journal[journal.size() - 8 - kWon.Encode().size() - 4 - 8] ^= 0x01;  // the log's length before
            break;
        case Damage::NoPlanOfOurs:
            journal.assign({'n', 'o', 't', ' ', 'o', 'u', 'r', 's'});
            break;
        case Damage::Unreadable:
            // A folder by that name opens, but reading it fails, whoever the launcher runs as.
            fs::remove(m_install / kJournal);
            fs::create_directory(m_install / kJournal);
            return;
        }
        m_install.Write(kJournal, journal);
    }
};

TEST_P(UntrustedJournalTest, WritesNothingMoreAndKeepsTheResult)
{
    const UntrustedCase& c = GetParam();
    WinTheFirstLevel(Meeting::AtStart);
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, c.stop));
    const std::vector<uint8_t> players = m_install.Read("Data/Profiles/U.dbf");
    const std::vector<uint8_t> scores = m_install.Read("Data/Profiles/UL.dbf");
    Damage(c.damage);
    EndTheLauncher();
    StartTheNextLauncher();
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), players);
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), scores);
    if (c.stop == Stop::ResultRemoved) {
        EXPECT_EQ(m_host.boxes,
                  std::vector<std::string>{"Launcher: A recording of a game's result was left behind that cannot be "
                                           "read. It has been removed, and nothing more was written for it: the "
                                           "players' progress and scores stay as they are."});
        EXPECT_FALSE(Exists(kAside));
    } else {
        // Whatever it wrote before it was left may stand: never told as not recorded.
        EXPECT_EQ(m_host.boxes,
                  std::vector<std::string>{"Launcher: A game's result was found whose recording was begun and left "
                                           "behind, and cannot be read: it may have been recorded already, in whole "
                                           "or in part, and nothing more is written for it. It is kept as "
                                           "Data\\Profiles\\score.tmp.unrecorded-1."});
        EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
    }
    EXPECT_FALSE(Exists(kResult));
    EXPECT_FALSE(Exists(kClaim));
    EXPECT_FALSE(Exists(kJournal));
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), players);
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), scores);
}

INSTANTIATE_TEST_SUITE_P(
    RecordingJournal, UntrustedJournalTest,
    testing::Values(UntrustedCase{"CutToHalfAfterTheProgress", Stop::ProgressWritten, Damage::CutToHalf},
                    UntrustedCase{"FlagsFlippedBeforeAnyWrite", Stop::JournalWritten, Damage::FlagsByteFlipped},
                    UntrustedCase{"LogLengthFlippedAfterTheScore", Stop::ScoreAppended, Damage::LengthByteFlipped},
                    UntrustedCase{"NoPlanOfOursAfterTheProgress", Stop::ProgressWritten, Damage::NoPlanOfOurs},
                    UntrustedCase{"UnreadableAfterTheProgress", Stop::ProgressWritten, Damage::Unreadable},
                    UntrustedCase{"UnreadableWithoutAResult", Stop::ResultRemoved, Damage::Unreadable},
                    UntrustedCase{"CutToHalfWithoutAResult", Stop::ResultRemoved, Damage::CutToHalf}),
    [](const testing::TestParamInfo<UntrustedCase>& info) { return std::string(info.param.what); });

// A watched game whose result stays cut short moves the player on without a score: the
// note says where the player stands now, and where the result is kept.
struct CutShortCase {
    const char* what;
    const char* played;   // the record played
    RecordId next;        // where the player stands afterwards
    const char* note;
};

class CutShortResultTest : public PlayRoadTest, public testing::WithParamInterface<CutShortCase> {};

TEST_P(CutShortResultTest, TellsWhereThePlayerNowStands)
{
    const CutShortCase& c = GetParam();
    m_game.script.push_back(GameRun{});  // the story ends at once, leaving nothing
    ChooseNewGame();
    Play();
    TickUntilNextStartOrEnd();
    PlayerRecord ann = AnnOnDisk();
    ann.currentLevelId = RecordIdFromText(c.played);
    ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::CurrentLevelId, PlayerRecord::Field::MissionScore, ann),
              StoreStatus::Ok);
    m_roster.Load();

    GameRun cut = GameRun::Ending(SessionOutcome::Victory);
    const std::vector<uint8_t> whole = kWon.Encode();
    cut.raw = std::vector<uint8_t>(whole.begin(), whole.begin() + 10);
    cut.endAt = 0;
    m_game.script.push_back(cut);
    m_host.boxes.clear();
    PlayOnMissionStatus();
    TickUntilNextStartOrEnd();

    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Launcher: Ann") + c.note +
                                                     " It is kept as Data\\Profiles\\score.tmp.unrecorded-1."});
    EXPECT_EQ(AnnOnDisk().currentLevelId, c.next);
    EXPECT_EQ(AnnOnDisk().missionScore, 0);
    EXPECT_TRUE(Scores().empty());
    EXPECT_EQ(m_install.Read(kAside), std::vector<uint8_t>(whole.begin(), whole.begin() + 10));
    EXPECT_FALSE(Exists(kResult));
    EXPECT_FALSE(Exists(kJournal));
}

INSTANTIATE_TEST_SUITE_P(
    RecordingJournal, CutShortResultTest,
    testing::Values(CutShortCase{"NextLevel", "R_L1", RecordIdFromText("R_L2"),
                                 " has been moved on to the next level; the score of this level was not recorded: "
                                 "the game's result is cut short."},
                    CutShortCase{"MissionComplete", "R_DONE", kMissionCompleteLevelId,
                                 " has completed the mission; the result of its last part was not recorded: the "
                                 "game's result is cut short."}),
    [](const testing::TestParamInfo<CutShortCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace play_road_test::recording_journal
