// What a recording keeps and leaves alone: a plan found stale before its first write
// undoes nothing, a result kept aside is kept once in the copy that holds its bytes
// whichever step of the keeping a kill stops, a journal goes only once its result is
// recorded or kept elsewhere, another game's claim stays, and the folder is flushed
// before the journal goes and before a kept result's score.tmp goes. How a recording
// carries on from each stop is RecordingJournalTest's.
#include "Launcher/UnrecordedResult.h"
#include "RecordingJournalFixture.h"
#include "SoleWriter.h"

#include <algorithm>
#include <iterator>

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::recording_keeping {
namespace {

using namespace recording_journal;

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
    ASSERT_TRUE(StopAt(stop, [&] { StartTheNextLauncher(); }))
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
    ASSERT_TRUE(m_roster.Create(U"Bob", m_guids, SoleWriter()).Created());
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

// The copy of a result kept aside reaches the disk before score.tmp goes, whichever way
// it comes to be kept: a power cut never leaves neither. Between the two nothing but the
// recording's stops: the flush of the folder, then the removal.
enum class KeptFrom {
    StaleJournal,  // a journal left before its writes, its player moved on since
    TakenOver,     // a result no launcher recorded, whose player moved on before a start met it
};

class KeptResultFlushTest : public RecordingJournalTest, public testing::WithParamInterface<KeptFrom> {};

TEST_P(KeptResultFlushTest, TheFolderIsFlushedBeforeTheKeptResultGoes)
{
    WinTheFirstLevel(Meeting::AtStart);
    if (GetParam() == KeptFrom::StaleJournal)
        ASSERT_TRUE(RecordAndStopAt(Meeting::AtStart, Stop::JournalWritten));
    MoveAnnOnElsewhere();
    EndTheLauncher();
    m_faults.steps.clear();
    StartTheNextLauncher();
    ASSERT_EQ(m_install.Read(kAside), kWon.Encode());
    std::vector<std::string> touched;  // the removals and flushes, without the stops
    std::ranges::copy_if(m_faults.steps, std::back_inserter(touched),
                         [](const std::string& step) { return !step.starts_with("stop "); });
    const auto resultGone = std::ranges::find(touched, "remove Data\\Profiles\\score.tmp");
    ASSERT_TRUE(resultGone != touched.end()) << "score.tmp was never removed";
    ASSERT_TRUE(resultGone != touched.begin()) << "nothing was flushed before score.tmp went";
    EXPECT_EQ(*(resultGone - 1), "flush Data\\Profiles");
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, KeptResultFlushTest,
                         testing::Values(KeptFrom::StaleJournal, KeptFrom::TakenOver),
                         [](const testing::TestParamInfo<KeptFrom>& info) {
                             return std::string(info.param == KeptFrom::StaleJournal ? "StaleJournal" : "TakenOver");
                         });

}  // namespace
}  // namespace play_road_test::recording_keeping
