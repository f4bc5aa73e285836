// Recording a game's result happens exactly once, whatever stops it: the move on, the
// score record and the mission score once each, or nothing at all with the result kept.
// A launcher is stopped at each point of a recording (a child process that ends there at
// once, as a kill would), then two launchers are started over what it left. A folder
// that refuses changes records nothing and starts no game over the result; removals that
// fail after recording never make it "not recorded yet".
#include "Launcher/RecordId.h"
#include "Launcher/RecordingPlan.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/SessionClaim.h"
#include "PlayRoadFixture.h"
#include "RecordingStop.h"
#include "support/LimitedChild.h"

#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <set>

// Its own namespace: the unity batch compiles it beside the other play-road tables.
namespace play_road_test::recording_journal {
namespace {

namespace fs = std::filesystem;
using Stop = RecordingSteps::Stop;

constexpr const char* kResult = "Data/Profiles/score.tmp";
constexpr const char* kClaim = "Data/Profiles/started.tmp";
constexpr const char* kJournal = "Data/Profiles/recording.tmp";
constexpr const char* kAside = "Data/Profiles/score.tmp.unrecorded-1";

const SessionResult kWon{1500, 300000, 120000, 3};

const std::string kReadOnlyBox = "Error!: The result of the game was not recorded:\n"
                                 "The folder Data\\Profiles is read-only, so the result could not be removed once "
                                 "recorded.\n"
                                 "It stays as Data\\Profiles\\score.tmp, and the launcher tries again before the next "
                                 "game starts.";
const std::string kClosedBox = "Launcher: The game played while the launcher was closed has ended. Its result has "
                               "been recorded for Ann.";

// The recording's faults and stops: what root's rights never refuse, refused here.
class FaultySteps final : public recording_stop::StoppingSteps {
public:
    bool folderRefuses = false;        // the folder refuses removals: nothing in it can be removed
    int refusal = EROFS;               // the error it refuses them with (a read-only disk)
    std::set<std::string> unremovable; // game paths whose removal fails

    int TryRemoval(std::string_view gamePath) override
    {
        return folderRefuses ? refusal : RecordingSteps::TryRemoval(gamePath);
    }
    bool Remove(std::string_view gamePath) override
    {
        if (folderRefuses || unremovable.count(std::string(gamePath)))
            return false;
        return RecordingSteps::Remove(gamePath);
    }
};

// Where the launcher records the result.
enum class Meeting {
    Watched,  // its own watch, in the tick that finds the result
    AtStart,  // a launcher started once the game (left by one killed) has ended
    AtPlay,   // a launcher started while that game still ran; Play once it has ended
};

const char* MeetingName(Meeting meeting)
{
    switch (meeting) {
    case Meeting::Watched: return "Watched";
    case Meeting::AtStart: return "AtStart";
    case Meeting::AtPlay: return "AtPlay";
    }
    return "?";
}

class RecordingJournalTest : public PlayRoadTest {
protected:
    RecordingJournalTest()
    {
        m_steps = &m_faults;
        m_road = std::make_unique<SessionController>(m_roster, m_host, m_game, m_guids, m_calendar, m_steps);
    }

    // The first level is won: its game leaves its result and its victory and ends at the
    // launcher's next look. Met at start or at Play, the launcher that started it was
    // killed while it ran.
    void WinTheFirstLevel(Meeting meeting)
    {
        GameRun level;
        level.endAt = meeting == Meeting::Watched ? 0 : 1;
        if (meeting == Meeting::Watched) {
            PlayThroughTheStory(level);
        } else {
            KillTheLauncherWhileTheLevelRuns(level);
            if (meeting == Meeting::AtPlay) {
                EXPECT_FALSE(StartTheNextLauncher());
            }
        }
        kWon.Write();
        WriteMarkerFile(static_cast<int8_t>(SessionOutcome::Victory));
        m_players = m_install.Read("Data/Profiles/U.dbf");
        m_claimBytes = m_install.Read(kClaim);
        if (meeting != Meeting::Watched)
            LetTheGameEnd();
    }
    // What meets the result records it: the watch's tick, a start, or Play.
    void Record(Meeting meeting)
    {
        m_host.boxes.clear();
        switch (meeting) {
        case Meeting::Watched:
            Tick();
            return;
        case Meeting::AtStart:
            StartTheNextLauncher();
            return;
        case Meeting::AtPlay:
            PlayOnMissionStatus();
            return;
        }
    }
    // Records in a child process that ends at `stop`; false when it never came there.
    bool RecordAndStopAt(Meeting meeting, Stop stop)
    {
        return recording_stop::RecordAndStopAt(m_faults, stop, [&] { Record(meeting); });
    }
    // The launcher is gone; the game with it.
    void EndTheLauncher()
    {
        m_road.reset();
        LetTheGameEnd();
    }

    void ExpectNothingRecorded() const
    {
        EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), m_players);
        EXPECT_TRUE(Scores().empty());
    }
    void ExpectResultInPlace() const
    {
        EXPECT_EQ(m_install.Read(kResult), kWon.Encode());
        EXPECT_EQ(m_install.Read(kClaim), m_claimBytes);
        EXPECT_FALSE(Exists(kAside));
    }
    // Recorded once: one score record, the player moved on once, the mission score
    // added once; nothing of the game's left, and nothing kept aside besides.
    void ExpectRecordedOnce() const
    {
        const std::vector<ScoreRecord> scores = Scores();
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].levelScore, kWon.levelScore);
        EXPECT_EQ(scores[0].levelId, RecordIdFromText("R_L1"));
        EXPECT_EQ(m_install.Read("Data/Profiles/UL.dbf").size(), ScoreRecord::kSize);
        EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
        EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore);
        EXPECT_FALSE(Exists(kResult));
        EXPECT_FALSE(Exists(kClaim));
        EXPECT_FALSE(Exists(kJournal));
        EXPECT_FALSE(Exists(kAside));
    }
    // Two launchers started one after the other over what was left: the second one has
    // nothing more to do or say.
    void StartTwice()
    {
        EndTheLauncher();
        StartTheNextLauncher();
        StartTheNextLauncher();
        EXPECT_TRUE(m_host.boxes.empty());
    }

    FaultySteps m_faults;
    std::vector<uint8_t> m_players;
    std::vector<uint8_t> m_claimBytes;
};

struct StopCase {
    Meeting meeting;
    Stop stop;
};

const char* StopName(Stop stop)
{
    switch (stop) {
    case Stop::Checked: return "Checked";
    case Stop::JournalWritten: return "JournalWritten";
    case Stop::ProgressWritten: return "ProgressWritten";
    case Stop::ScoreAppended: return "ScoreAppended";
    case Stop::WritesMarked: return "WritesMarked";
    case Stop::ClaimRemoved: return "ClaimRemoved";
    case Stop::ResultRemoved: return "ResultRemoved";
    }
    return "?";
}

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
    StartTwice();
    ExpectRecordedOnce();
}

constexpr Stop kEveryStop[] = {Stop::Checked,       Stop::JournalWritten, Stop::ProgressWritten, Stop::ScoreAppended,
                               Stop::WritesMarked,  Stop::ClaimRemoved,   Stop::ResultRemoved};
constexpr Meeting kEveryMeeting[] = {Meeting::Watched, Meeting::AtStart, Meeting::AtPlay};

std::vector<StopCase> AllStops()
{
    std::vector<StopCase> cases;
    for (Meeting meeting : kEveryMeeting)
        for (Stop stop : kEveryStop)
            cases.push_back({meeting, stop});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, RecordingStopTest, testing::ValuesIn(AllStops()),
                         [](const testing::TestParamInfo<StopCase>& info) {
                             return std::string(MeetingName(info.param.meeting)) + StopName(info.param.stop);
                         });

// What changes in the files after a launcher stopped in a recording, before the next
// one starts: another launcher (or a file put back from a copy) moves the player on or
// begins another mission run for him, logs another player's win, or a game started by
// hand leaves a second result in score.tmp.
enum class Since { PlayerMovesOn, PlayerBeginsAnotherRun, LogGrowsByAnother, ResultReplaced };

const char* SinceName(Since since)
{
    switch (since) {
    case Since::PlayerMovesOn: return "PlayerMovesOn";
    case Since::PlayerBeginsAnotherRun: return "PlayerBeginsAnotherRun";
    case Since::LogGrowsByAnother: return "LogGrowsByAnother";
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
        case Since::PlayerMovesOn:
            ann.currentLevelId = RecordIdFromText("R_L3");
            ann.missionScore = 9000;
            ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::CurrentLevelId,
                                                PlayerRecord::Field::MissionScore, ann),
                      StoreStatus::Ok);
            return;
        case Since::PlayerBeginsAnotherRun:
            // The run alone: the fields may hold what the plan found or left.
            ann.attemptId = RecordIdFromText("RUN2RUN2");
            ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::AttemptId, PlayerRecord::Field::AttemptId, ann),
                      StoreStatus::Ok);
            return;
        case Since::LogGrowsByAnother: {
            ScoreRecord bob;
            bob.recordId = RecordIdFromText("BOBWIN01");
            bob.playerId = RecordIdFromText("BOB00001");
            bob.levelId = RecordIdFromText("R_L1");
            bob.levelScore = 4321;
            ASSERT_EQ(ScoreStore().Append(bob), StoreStatus::Ok);
            return;
        }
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
    const bool playerChanged = since == Since::PlayerMovesOn || since == Since::PlayerBeginsAnotherRun;
    const bool logChanged = since == Since::LogGrowsByAnother && journalled && stop < Stop::ScoreAppended;
    EXPECT_EQ(BobsScores().size(), bobs.size()) << "another player's record was cut";
    if ((playerChanged && !allWritten) || logChanged) {
        // Nothing recorded: the player as the change left him (and put back where the plan
        // had moved him before the log changed), the result kept aside whole.
        EXPECT_TRUE(AnnsScores().empty());
        if (playerChanged)
            EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), changedPlayers);
        else
            EXPECT_EQ(m_install.Read("Data/Profiles/U.dbf"), m_players);
        EXPECT_EQ(m_install.Read(kAside), kWon.Encode());
        EXPECT_EQ(told.size(), 1u);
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
        if (since == Since::ResultReplaced) {
            EXPECT_EQ(m_install.Read(kAside), kSecond.Encode());
            EXPECT_EQ(told.size(), stop < Stop::ScoreAppended ? 2u : 1u);
        } else {
            EXPECT_FALSE(Exists(kAside));
            EXPECT_LE(told.size(), 1u);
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
            for (Since since :
                 {Since::PlayerMovesOn, Since::PlayerBeginsAnotherRun, Since::LogGrowsByAnother, Since::ResultReplaced})
                cases.push_back({meeting, stop, since});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, ChangedSinceTheStopTest, testing::ValuesIn(AllChanges()),
                         [](const testing::TestParamInfo<SinceCase>& info) {
                             return std::string(MeetingName(info.param.meeting)) + StopName(info.param.stop) +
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
    PlayerRecord ann = AnnOnDisk();
    ann.currentLevelId = RecordIdFromText("R_L3");
    ann.missionScore = 9000;
    ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::CurrentLevelId, PlayerRecord::Field::MissionScore, ann),
              StoreStatus::Ok);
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

// A disk that fills up before the journal is written: nothing is recorded, and the box
// says the disk is full. The folder lies on a small disk of its own, mounted where only
// a child process sees it, filled up to its last byte.
TEST_F(RecordingJournalTest, AFullDiskIsNamedAsSuch)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    const fs::path profiles = m_install / "Data/Profiles";
    const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
        std::vector<std::pair<fs::path, std::vector<uint8_t>>> files;
        for (const fs::directory_entry& entry : fs::directory_iterator(profiles))
            if (entry.is_regular_file())
                files.emplace_back(entry.path().filename(), m_install.Read("Data/Profiles" / entry.path().filename()));
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", profiles.c_str(), "tmpfs", 0, "size=64k") != 0) {
            say(std::string("no disk of its own: ") + std::strerror(errno));
            return true;
        }
        for (const auto& [name, bytes] : files)
            m_install.Write("Data/Profiles" / name, bytes);
        std::ofstream filler(profiles / "filler", std::ios::binary);
        const std::string block(512, 'F');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
        StartTheNextLauncher();
        for (const std::string& box : m_host.boxes)
            say(box);
        say(Scores().empty() ? "nothing recorded" : "recorded");
        return true;
    });
    ASSERT_TRUE(child.Clean()) << child.Describe();
    ASSERT_FALSE(child.said.empty());
    if (child.said.front().starts_with("no disk of its own"))
        GTEST_SKIP() << child.said.front() << " (a mount needs root's rights); not run";
    EXPECT_EQ(child.said, (std::vector<std::string>{
                              "Error!: The result of the game was not recorded:\n"
                              "Data\\Profiles\\recording.tmp: the disk is full\n"
                              "No copy of it could be kept: it stays as Data\\Profiles\\score.tmp, and the launcher "
                              "tries again before the next game starts.",
                              "nothing recorded"}));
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
        EXPECT_EQ(m_host.boxes,
                  std::vector<std::string>{"Launcher: A game's result was found that was not recorded: a recording of "
                                           "it was begun and left behind, and cannot be read: nothing more is "
                                           "written for it. It is kept as Data\\Profiles\\score.tmp.unrecorded-1."});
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

// A folder that refuses changes (read-only, which root's rights would pass through):
// nothing is recorded, the result stays in place with its claim, the box names the
// folder, and no game starts over it, at Play neither; once the folder takes changes
// again, the result is recorded once.
class ReadOnlyFolderTest : public RecordingJournalTest, public testing::WithParamInterface<Meeting> {};

TEST_P(ReadOnlyFolderTest, RecordsNothingStartsNothingAndSaysWhy)
{
    const Meeting meeting = GetParam();
    WinTheFirstLevel(meeting);
    m_faults.folderRefuses = true;
    Record(meeting);
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kReadOnlyBox});
    ExpectNothingRecorded();
    ExpectResultInPlace();
    EXPECT_FALSE(Exists(kJournal));
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_FALSE(m_road->InPlay());

    // Play with the folder as it is: the same word, no game.
    m_host.boxes.clear();
    PlayOnMissionStatus();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kReadOnlyBox});
    EXPECT_EQ(m_game.Starts(), 2);
    ExpectNothingRecorded();

    // The folder mended, Play records it once and goes on to the next level. This
    // launcher met the result itself, and never says it was played while it was closed.
    m_faults.folderRefuses = false;
    m_host.boxes.clear();
    PlayOnMissionStatus();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{"Launcher: The game's result kept in Data\\Profiles\\score.tmp "
                                                     "has now been recorded for Ann."});
    ASSERT_EQ(m_game.Starts(), 3);
    EXPECT_EQ(m_game.requests.back().sessionFile, "Road\\Level2.map");
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore);
    EXPECT_FALSE(Exists(kResult));
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, ReadOnlyFolderTest,
                         testing::Values(Meeting::Watched, Meeting::AtStart, Meeting::AtPlay),
                         [](const testing::TestParamInfo<Meeting>& info) { return MeetingName(info.param); });

// The box names what refused the removal: a read-only folder or disk, a file protected
// from removal (another user's, in a folder that lets only a file's owner remove it), a
// full disk.
struct RefusalCase {
    const char* what;
    int error;
    const char* why;
};

class RemovalRefusalTest : public RecordingJournalTest, public testing::WithParamInterface<RefusalCase> {};

TEST_P(RemovalRefusalTest, NamesTheCause)
{
    const RefusalCase& c = GetParam();
    WinTheFirstLevel(Meeting::AtStart);
    m_faults.folderRefuses = true;
    m_faults.refusal = c.error;
    EndTheLauncher();
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{std::string("Error!: The result of the game was not recorded:\n") +
                                                     c.why +
                                                     "\nIt stays as Data\\Profiles\\score.tmp, and the launcher tries "
                                                     "again before the next game starts."});
    ExpectNothingRecorded();
    ExpectResultInPlace();
}

INSTANTIATE_TEST_SUITE_P(
    RecordingJournal, RemovalRefusalTest,
    testing::Values(
        RefusalCase{"ReadOnlyDisk", EROFS,
                    "The folder Data\\Profiles is read-only, so the result could not be removed once recorded."},
        RefusalCase{"FolderWithoutRights", EACCES,
                    "The folder Data\\Profiles is read-only, so the result could not be removed once recorded."},
        RefusalCase{"ProtectedFile", EPERM,
                    "Data\\Profiles\\score.tmp is protected from removal (marked so, or another user's file in a "
                    "folder that lets only a file's owner remove it), so the result could not be removed once "
                    "recorded."},
        RefusalCase{"FullDisk", ENOSPC, "Data\\Profiles\\score.tmp: the disk is full"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.what); });

// A launcher killed between the two moves of its removal check leaves the result under
// the check's name: the next start puts it back before it looks, and records it once.
TEST_F(RecordingJournalTest, AResultLeftUnderTheRemovalChecksNameIsPutBackAndRecorded)
{
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    fs::rename(m_install / kResult,
               m_install / (std::string(kResult) + ".removal-probe-" + std::to_string(EndedProcessId())));
    StartTheNextLauncher();
    EXPECT_EQ(m_host.boxes, std::vector<std::string>{kClosedBox});
    StartTheNextLauncher();
    EXPECT_TRUE(m_host.boxes.empty());
    ExpectRecordedOnce();
    EXPECT_EQ(std::distance(fs::directory_iterator(m_install / "Data/Profiles"), fs::directory_iterator()), 2)
        << "besides U.dbf and UL.dbf, something was left";
}

// The launcher's own removal check, run as an ordinary user: a result a game run as root
// left in the player's own folder is recorded once (removal works there, though no
// second name may be given to another's file), and a folder without write rights
// records nothing and says it is read-only.
struct OwnRightsCase {
    const char* what;
    bool resultIsRoots;   // score.tmp and its claim stay root's, mode 0644
    bool folderReadOnly;  // Data/Profiles is mode 0555
};

class OrdinaryUserRecordingTest : public RecordingJournalTest, public testing::WithParamInterface<OwnRightsCase> {
protected:
    static constexpr uid_t kUser = 65534;

    // Everything of the installation is the user's, but what `keepRoots` names.
    void HandOver(const std::set<std::string>& keepRoots) const
    {
        ASSERT_EQ(::chown(m_install.Path().c_str(), kUser, kUser), 0);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_install.Path()))
            if (!keepRoots.count(fs::relative(entry.path(), m_install.Path()).generic_string()))
                ASSERT_EQ(::lchown(entry.path().c_str(), kUser, kUser), 0) << entry.path();
    }
};

TEST_P(OrdinaryUserRecordingTest, RecordsAsRemovalWould)
{
    const OwnRightsCase& c = GetParam();
    if (::geteuid() != 0)
        GTEST_SKIP() << "the test needs root to hand the installation to uid " << kUser
                     << " and leave a file of root's in it; not run";
    WinTheFirstLevel(Meeting::AtStart);
    EndTheLauncher();
    HandOver(c.resultIsRoots ? std::set<std::string>{kResult, kClaim} : std::set<std::string>{});
    if (c.folderReadOnly)
        fs::permissions(m_install / "Data/Profiles", fs::perms::owner_read | fs::perms::owner_exec |
                                                         fs::perms::group_read | fs::perms::group_exec |
                                                         fs::perms::others_read | fs::perms::others_exec);
    const LimitedChildEnd child = RunInLimitedChild([&](const SayInParent& say) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kUser) != 0 || ::setuid(kUser) != 0) {
            say("no user");
            return true;
        }
        StartTheNextLauncher();
        for (const std::string& box : m_host.boxes)
            say(box);
        return !testing::Test::HasFailure();
    });
    fs::permissions(m_install / "Data/Profiles", fs::perms::owner_all, fs::perm_options::add);
    ASSERT_TRUE(child.Clean()) << child.Describe();
    if (child.said == std::vector<std::string>{"no user"})
        GTEST_SKIP() << "a child of the test could not give up root to become uid " << kUser;
    if (c.folderReadOnly) {
        EXPECT_EQ(child.said, std::vector<std::string>{kReadOnlyBox});
        ExpectNothingRecorded();
        ExpectResultInPlace();
    } else {
        EXPECT_EQ(child.said, std::vector<std::string>{kClosedBox});
        ExpectRecordedOnce();
    }
}

INSTANTIATE_TEST_SUITE_P(RecordingJournal, OrdinaryUserRecordingTest,
                         testing::Values(OwnRightsCase{"ResultOfRootsInTheUsersFolder", true, false},
                                         OwnRightsCase{"ReadOnlyFolder", false, true}),
                         [](const testing::TestParamInfo<OwnRightsCase>& info) { return std::string(info.param.what); });

// A removal that fails once the result is recorded: the result counts as recorded. The
// box says so and what stays, no game starts over it, and the next start finishes
// without recording again.
struct RemovalCase {
    const char* what;
    const char* file;  // as the launcher names it
    Meeting meeting;
};

class FailedRemovalTest : public RecordingJournalTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(FailedRemovalTest, CountsAsRecordedAndStopsTheRoad)
{
    const RemovalCase& c = GetParam();
    WinTheFirstLevel(c.meeting);
    m_faults.unremovable.insert(c.file);
    Record(c.meeting);
    const std::string lead = c.meeting == Meeting::Watched
                                 ? "The result of the game has been recorded for Ann."
                                 : "The game played while the launcher was closed has ended. Its result has been "
                                   "recorded for Ann.";
    EXPECT_EQ(m_host.boxes,
              std::vector<std::string>{"Error!: " + lead +
                                       "\nIt leaves what could not be removed, and no game starts until it is gone "
                                       "(the launcher tries again at its next start and before the next game):\n" +
                                       c.file});
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(AnnOnDisk().currentLevelId, RecordIdFromText("R_L2"));
    EXPECT_EQ(AnnOnDisk().missionScore, kWon.levelScore);
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_FALSE(m_road->InPlay());
    // The watch's own end takes its claim away where it can; the journal then stays,
    // which is what tells the next look that the result is recorded.
    const bool watchedClaim = c.meeting == Meeting::Watched && std::string(c.file) == SessionClaim::kFile;
    EXPECT_TRUE(GameFileExists(watchedClaim ? RecordingPlan::kFile : c.file));

    // Play with the removal still failing: the same files stay, nothing more is
    // recorded, no game.
    m_host.boxes.clear();
    PlayOnMissionStatus();
    EXPECT_EQ(m_game.Starts(), 2);
    EXPECT_EQ(Scores().size(), 1u);
    EXPECT_EQ(m_host.boxes.size(), 1u);

    m_faults.unremovable.clear();
    StartTwice();
    ExpectRecordedOnce();
}

INSTANTIATE_TEST_SUITE_P(
    RecordingJournal, FailedRemovalTest,
    testing::Values(RemovalCase{"WatchedResult", "Data\\Profiles\\score.tmp", Meeting::Watched},
                    RemovalCase{"WatchedClaim", "Data\\Profiles\\started.tmp", Meeting::Watched},
                    RemovalCase{"WatchedJournal", "Data\\Profiles\\recording.tmp", Meeting::Watched},
                    RemovalCase{"AtStartResult", "Data\\Profiles\\score.tmp", Meeting::AtStart},
                    RemovalCase{"AtStartClaim", "Data\\Profiles\\started.tmp", Meeting::AtStart},
                    RemovalCase{"AtStartJournal", "Data\\Profiles\\recording.tmp", Meeting::AtStart}),
    [](const testing::TestParamInfo<RemovalCase>& info) { return std::string(info.param.what); });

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
