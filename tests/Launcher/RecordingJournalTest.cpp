// Recording a game's result happens exactly once, whatever stops it: the move on, the
// score record and the mission score once each, or nothing at all with the result kept.
// A launcher is stopped at each point of a recording, then two launchers are started
// over what it left, after the files changed or not; a journal that cannot be trusted
// writes nothing more. What a folder that refuses changes does is RecordingRefusalTest's.
#include "Launcher/UnrecordedResult.h"
#include "RecordingJournalFixture.h"

#include <algorithm>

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

// Another launcher records the same result between this one's plan and its first write,
// moving the player on exactly as the plan would and logging a record of its own: this
// launcher finds its plan stale and writes nothing, nor undoes what the files hold, which
// is the other's. Its result is kept aside.
TEST_F(RecordingJournalTest, APlanStaleBeforeItsFirstWriteUndoesNothing)
{
    WinTheFirstLevel(Meeting::Watched);
    ScoreRecord others;
    others.recordId = RecordIdFromText("OTHERREC");
    others.playerId = AnnOnDisk().playerId;
    others.levelId = RecordIdFromText("R_L1");
    others.levelScore = kWon.levelScore;
    m_faults.meanwhile = [&](Stop stop) {
        if (stop != Stop::JournalWritten)
            return;
        m_faults.meanwhile = nullptr;
        PlayerRecord ann = AnnOnDisk();
        ann.currentLevelId = RecordIdFromText("R_L2");
        ann.missionScore = kWon.levelScore;
        ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::CurrentLevelId,
                                            PlayerRecord::Field::MissionScore, ann),
                  StoreStatus::Ok);
        ASSERT_EQ(ScoreStore().Append(others), StoreStatus::Ok);
    };
    Record(Meeting::Watched);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{
                                "Error!: The result of the game was not recorded:\n"
                                "Data\\Profiles\\UL.dbf: the file was changed by another program while the result "
                                "was recorded\nIt is kept as Data\\Profiles\\score.tmp.unrecorded-1."});
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore);
    ASSERT_EQ(Scores().size(), 1u);
    EXPECT_EQ(Scores()[0].recordId, others.recordId);
    EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
    EXPECT_FALSE(Exists(kJournal));
}

// A result whose recording was left stale or untrusted is kept aside once, wherever a
// kill stops the keeping: the next start keeps it in the copy the killed launcher wrote,
// byte for byte, and names that copy; a result is never copied twice.
enum class LeftAs { Stale, Untrusted };

struct KeepCase {
    LeftAs left;
    Stop stop;  // where the launcher keeping the result is killed
};

const std::string kStaleBox = "Launcher: A game's result was found that was not recorded: its recording was begun, "
                              "but its player's progress has changed since. It is kept as "
                              "Data\\Profiles\\score.tmp.unrecorded-1.";
const std::string kUntrustedBox = "Launcher: A game's result was found whose recording was begun and left behind, and "
                                  "cannot be read: it may have been recorded already, in whole or in part, and nothing "
                                  "more is written for it. It is kept as Data\\Profiles\\score.tmp.unrecorded-1.";
const std::string kUnclaimedBox = "Launcher: A game's result was found that was not recorded: no launcher started its "
                                  "game, or its game gave a result before. It is kept as "
                                  "Data\\Profiles\\score.tmp.unrecorded-1.";

class KeepingAsideStopTest : public RecordingJournalTest, public testing::WithParamInterface<KeepCase> {
protected:
    // A launcher stopped after its journal, before any write; then the player moves on
    // (stale), or the journal's flags byte flips (untrusted).
    void LeaveAJournal(LeftAs left)
    {
        WinTheFirstLevel(Meeting::AtStart);
        ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::JournalWritten));
        if (left == LeftAs::Stale) {
            MoveAnnOnElsewhere();
        } else {
            std::vector<uint8_t> journal = m_install.Read(kJournal);
            journal[5] ^= 0x04;
            m_install.Write(kJournal, journal);
        }
        EndTheLauncher();
    }
    // What the next start says, where the killed launcher stopped.
    static std::vector<std::string> Told(LeftAs left, Stop stop)
    {
        if (left == LeftAs::Stale)
            return stop == Stop::KeptJournalRemoved ? std::vector<std::string>{} : std::vector{kStaleBox};
        // score.tmp goes last, once the journal and claim have gone: then it is a result
        // of no launcher's, kept in the same copy.
        switch (stop) {
        case Stop::KeptJournalRemoved: return {kUnclaimedBox};
        case Stop::KeptResultRemoved: return {};
        default: return {kUntrustedBox};
        }
    }
};

TEST_P(KeepingAsideStopTest, KeepsOneCopyAndNamesIt)
{
    const auto [left, stop] = GetParam();
    LeaveAJournal(left);
    ASSERT_TRUE(recording_stop::RecordAndStopAt(m_faults, stop, [&] { StartTheNextLauncher(); }))
        << "the keeping never came to this point";
    ASSERT_EQ(m_install.Read(kAside), kWon.Encode());
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, Told(left, stop));
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty()) << "a second start had more to say";
    EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp.unrecorded-2"));
    EXPECT_TRUE(Scores().empty());
    EXPECT_FALSE(Exists(kResult));
    EXPECT_FALSE(Exists(kClaim));
    EXPECT_FALSE(Exists(kJournal));
}

std::vector<KeepCase> AllKeepingStops()
{
    std::vector<KeepCase> cases;
    for (LeftAs left : {LeftAs::Stale, LeftAs::Untrusted})
        for (Stop stop : {Stop::CopyWritten, Stop::KeptResultRemoved, Stop::KeptClaimRemoved, Stop::KeptJournalRemoved})
            cases.push_back({left, stop});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, KeepingAsideStopTest, testing::ValuesIn(AllKeepingStops()),
                         [](const testing::TestParamInfo<KeepCase>& info) {
                             return std::string(info.param.left == LeftAs::Stale ? "Stale" : "Untrusted") +
                                    StopName(info.param.stop);
                         });

// A stale journal whose result lives only in it (score.tmp holds another result now) and
// can be copied nowhere stays, and the box says where the result is; once a copy can be
// written, the next start keeps it there.
TEST_F(RecordingJournalTest, AJournalHoldingTheOnlyResultStaysWhileNoCopyCanBeWritten)
{
    WinTheFirstLevel(Meeting::AtStart);
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::JournalWritten));
    MoveAnnOnElsewhere();
    const SessionResult second{777, 300000, 90000, 1};
    ASSERT_TRUE(second.Write());
    for (int n = 1; n <= UnrecordedResult::kMostCopies; ++n)
        fs::create_directory(m_install / ("Data/Profiles/score.tmp.unrecorded-" + std::to_string(n)));
    EndTheLauncher();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{
                                "Launcher: A game's result was found that was not recorded: its recording was begun, "
                                "but its player's progress has changed since. No copy of it could be kept: it stays "
                                "in Data\\Profiles\\recording.tmp, and the launcher tries again before the next game "
                                "starts."});
    ASSERT_TRUE(Exists(kJournal));
    EXPECT_EQ(m_install.Read(kResult), second.Encode());

    for (int n = 1; n <= UnrecordedResult::kMostCopies; ++n)
        fs::remove(m_install / ("Data/Profiles/score.tmp.unrecorded-" + std::to_string(n)));
    StartTheNextLauncher();
    EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
    EXPECT_FALSE(Exists(kJournal));
    EXPECT_TRUE(Scores().empty());
}

// Both files are judged before either is written: a journal stale by the score log
// writes nothing to the player file, which shows where that file takes no writes.
TEST_F(RecordingJournalTest, AJournalStaleByTheLogNeverWritesThePlayer)
{
    WinTheFirstLevel(Meeting::AtStart);
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::JournalWritten));
    LogBobsWin();
    const std::vector<uint8_t> log = m_install.Read("Data/Profiles/UL.dbf");
    fs::permissions(m_install / "Data/Profiles/U.dbf", fs::perms::owner_read);
    EndTheLauncher();
    StartTheNextLauncher();
    fs::permissions(m_install / "Data/Profiles/U.dbf", fs::perms::owner_all);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{
                                "Launcher: A game's result was found that was not recorded: its recording was begun, "
                                "but the score log Data\\Profiles\\UL.dbf has changed since. It is kept as "
                                "Data\\Profiles\\score.tmp.unrecorded-1."});
    EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), m_players);
    EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf"), log);
    EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
    EXPECT_FALSE(Exists(kJournal));
}

// A journal finished while another game's claim and result lie beside it (a result
// of Bob's, played on a level of its own): that claim is Bob's game's, which the take-over
// then records for Bob.
TEST_F(RecordingJournalTest, AnotherGamesClaimStaysForItsResult)
{
    WinTheFirstLevel(Meeting::AtStart);
    ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::ProgressWritten));
    ASSERT_TRUE(m_roster.Create(U"Bob", m_guids).Created());
    std::vector<PlayerRecord> players;
    PlayerStore().Load(players);
    const auto bob = std::ranges::find(players, std::string("Bob"), &PlayerRecord::name);
    ASSERT_NE(bob, players.end());
    ASSERT_TRUE((SessionClaim{bob->playerId, bob->attemptId, RecordIdFromText("R_L2"), PlayMode::SingleLevel, kRoadPath}
                     .Write()));
    const SessionResult bobs{2222, 300000, 60000, 2};
    ASSERT_TRUE(bobs.Write());
    EndTheLauncher();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, (std::vector<std::string>{kCompletedBox, "Launcher: A game's result was found that no "
                                                                     "launcher had recorded. It has now been "
                                                                     "recorded for Bob."}));
    std::vector<int32_t> scored;
    for (const ScoreRecord& score : Scores())
        scored.push_back(score.levelScore);
    EXPECT_EQ(scored, (std::vector<int32_t>{kWon.levelScore, bobs.levelScore}));
    EXPECT_FALSE(Exists(kResult));
    EXPECT_FALSE(Exists(kClaim));
    EXPECT_FALSE(Exists(kAside));
}

// What was removed, and what a kept copy holds, reaches the disk before the journal
// goes: a power cut never leaves the result or its claim with the journal gone. And the
// writes reach it before the journal says they are made.
enum class Ending { Recorded, KeptAside };

class JournalFlushTest : public RecordingJournalTest, public testing::WithParamInterface<Ending> {};

TEST_P(JournalFlushTest, TheFolderIsFlushedBeforeTheJournalGoes)
{
    WinTheFirstLevel(Meeting::AtStart);
    if (GetParam() == Ending::KeptAside) {
        ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::ScoreAppended));
        MoveAnnOnElsewhere();
    }
    EndTheLauncher();
    m_faults.steps.clear();
    StartTheNextLauncher();
    const std::vector<std::string>& steps = m_faults.steps;
    const auto journalGone = std::ranges::find(steps, "remove Data\\Profiles\\recording.tmp");
    ASSERT_NE(journalGone, steps.end());
    ASSERT_NE(journalGone, steps.begin());
    EXPECT_EQ(*(journalGone - 1), "flush Data\\Profiles");
    if (GetParam() == Ending::Recorded) {
        const auto marked =
            std::ranges::find(steps, "stop " + std::to_string(static_cast<int>(Stop::WritesMarked)));
        ASSERT_NE(marked, steps.end());
        EXPECT_NE(std::find(steps.begin(), marked, "flush Data\\Profiles\\U.dbf"), marked);
        EXPECT_NE(std::find(steps.begin(), marked, "flush Data\\Profiles\\UL.dbf"), marked);
    }
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, JournalFlushTest, testing::Values(Ending::Recorded, Ending::KeptAside),
                         [](const testing::TestParamInfo<Ending>& info) {
                             return std::string(info.param == Ending::Recorded ? "Recorded" : "KeptAside");
                         });

}  // namespace
}  // namespace play_road_test::recording_journal
