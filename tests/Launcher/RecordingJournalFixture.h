#pragma once
// A launcher's play road whose recording of a game's result can be stopped at each of
// its points (ended there at once, as a kill would end it) and refused what
// root's rights would never refuse, with the checks of what it leaves: recorded once,
// nothing recorded, the result in place.
#include "Launcher/RecordId.h"
#include "Launcher/RecordingPlan.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionController.h"
#include "PlayRoadFixture.h"
#include "Platform/FileLock.h"
#include "RecordingStop.h"

#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace play_road_test::recording_journal {

namespace fs = std::filesystem;
using Stop = RecordingSteps::Stop;
using recording_stop::kEveryStop;
using recording_stop::StopName;

inline constexpr const char* kResult = "Data/Profiles/score.tmp";
inline constexpr const char* kClaim = "Data/Profiles/started.tmp";
inline constexpr const char* kJournal = "Data/Profiles/recording.tmp";
inline constexpr const char* kAside = "Data/Profiles/score.tmp.unrecorded-1";

inline const SessionResult kWon{1500, 300000, 120000, 3};

inline const std::string kReadOnlyBox =
    "Error!: The result of the game was not recorded:\n"
    "The folder Data\\Profiles is read-only, so the result could not be removed once recorded.\n"
    "It stays as Data\\Profiles\\score.tmp, and the launcher tries again before the next game starts.";
inline const std::string kClosedBox =
    "Launcher: A game's result was found that no launcher had recorded. It has now been recorded for Ann.";
inline const std::string kCompletedBox =
    "Launcher: A recording of a game's result was stopped before its end; it has now been completed, once, for Ann.";

// The folder's lock file, by the launcher's own name for it, as this system spells it.
inline fs::path FolderLockFile()
{
    return FileLock::FolderLockPath(SessionController::kFolderLockFile);
}

// The box of a launcher whose lock on the folder cannot be had: the lock file, why
// ("is a FIFO"), and what to do (`tail`: kLockFileUnusable, kLockFileUnavailable).
inline std::string LockFileBox(const std::string& why, const char* tail)
{
    return std::string("Launcher: ") + launcher_texts::kLockFileUnusableLead + FolderLockFile().string() + " " + why +
           tail;
}

// The recording's faults and stops: what root's rights never refuse, refused here; and
// the order of its removals, flushes and stops, as the disk would see it.
class FaultySteps final : public recording_stop::StoppingSteps {
public:
    bool folderRefuses = false;        // the folder refuses removals: nothing in it can be removed
    int refusal = EROFS;               // the error it refuses them with (a read-only disk)
    std::set<std::string> unremovable; // game paths whose removal fails
    std::vector<std::string> steps;    // "remove <file>", "flush <file>", "stop <n>", in their order
    std::function<void(Stop)> meanwhile;  // what another program does when the recording comes to a stop

    int TryRemoval(std::string_view gamePath) override
    {
        return folderRefuses ? refusal : RecordingSteps::TryRemoval(gamePath);
    }
    bool Remove(std::string_view gamePath) override
    {
        steps.push_back("remove " + std::string(gamePath));
        if (folderRefuses || unremovable.count(std::string(gamePath)))
            return false;
        return RecordingSteps::Remove(gamePath);
    }
    bool Flush(std::string_view gamePath) override
    {
        steps.push_back("flush " + std::string(gamePath));
        return RecordingSteps::Flush(gamePath);
    }
    void Reached(Stop stop) override
    {
        steps.push_back("stop " + std::to_string(static_cast<int>(stop)));
        if (meanwhile)
            meanwhile(stop);
        StoppingSteps::Reached(stop);
    }
};

// Where the launcher records the result.
enum class Meeting {
    Watched,  // its own watch, in the tick that finds the result
    AtStart,  // a launcher started once the game (left by one killed) has ended
    AtPlay,   // a launcher started while that game still ran; Play once it has ended
};

inline const char* MeetingName(Meeting meeting)
{
    switch (meeting) {
    case Meeting::Watched: return "Watched";
    case Meeting::AtStart: return "AtStart";
    case Meeting::AtPlay: return "AtPlay";
    }
    return "?";
}

inline constexpr Meeting kEveryMeeting[] = {Meeting::Watched, Meeting::AtStart, Meeting::AtPlay};

// A stop of the recording, where the result is met.
struct StopCase {
    Meeting meeting;
    Stop stop;
};

// Every stop where every meeting records.
inline std::vector<StopCase> AllStops()
{
    std::vector<StopCase> cases;
    for (Meeting meeting : kEveryMeeting)
        for (Stop stop : recording_stop::kEveryStop)
            cases.push_back({meeting, stop});
    return cases;
}

inline std::string StopCaseName(const testing::TestParamInfo<StopCase>& info)
{
    return std::string(MeetingName(info.param.meeting)) + recording_stop::StopName(info.param.stop);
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
    // A launcher started anew over `game` (the real game's locks, say), its boxes cleared
    // first. Whether it looked at what was left.
    bool StartOver(GameRunner& game)
    {
        m_road.reset();
        m_host.boxes.clear();
        m_road = std::make_unique<SessionController>(m_roster, m_host, game, m_guids, m_calendar, m_steps);
        return m_road->StartUp([this](WriteGate&) { m_roster.Load(); });
    }
    // Runs `record` (a meeting's recording, or a start), whose launcher ends at `stop`
    // as if killed there: the files as they stood, the lock let go with it. False when it
    // never came there.
    bool StopAt(Stop stop, const std::function<void()>& record)
    {
        const bool stopped = recording_stop::RecordAndStopAt(m_faults, stop, record);
        m_road.reset();
        return stopped;
    }
    bool RecordAndStopAt(Meeting meeting, Stop stop)
    {
        return StopAt(stop, [&] { Record(meeting); });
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
    // Another launcher (or a player file put back from a copy) moves Ann on past where
    // the plan would: the third level, with a mission score of its own.
    void MoveAnnOnElsewhere() const
    {
        PlayerRecord ann = AnnOnDisk();
        ann.currentLevelId = RecordIdFromText("R_L3");
        ann.missionScore = 9000;
        ASSERT_EQ(PlayerStore().WriteFields(0, PlayerRecord::Field::CurrentLevelId, PlayerRecord::Field::MissionScore,
                                            ann),
                  StoreStatus::Ok);
    }
    // Another launcher logs a win of Bob's, another player.
    static void LogBobsWin()
    {
        ScoreRecord bob;
        bob.recordId = RecordIdFromText("BOBWIN01");
        bob.playerId = RecordIdFromText("BOB00001");
        bob.levelId = RecordIdFromText("R_L1");
        bob.levelScore = 4321;
        ASSERT_EQ(ScoreStore().Append(bob), StoreStatus::Ok);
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

    // A user without rights of its own, as another player on the machine; a forked child
    // of the test (root) becomes it.
    static constexpr uid_t kOrdinaryUser = 65534;
    // Everything of the installation is the ordinary user's, but what `keepRoots` names.
    void HandOverToTheOrdinaryUser(const std::set<std::string>& keepRoots) const
    {
        ASSERT_EQ(::chown(m_install.Path().c_str(), kOrdinaryUser, kOrdinaryUser), 0);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(m_install.Path()))
            if (!keepRoots.count(fs::relative(entry.path(), m_install.Path()).generic_string()))
                ASSERT_EQ(::lchown(entry.path().c_str(), kOrdinaryUser, kOrdinaryUser), 0) << entry.path();
    }
    // In a forked child only: gives up root for good. False when it could not.
    static bool BecomeTheOrdinaryUser()
    {
        return ::setgroups(0, nullptr) == 0 && ::setgid(kOrdinaryUser) == 0 && ::setuid(kOrdinaryUser) == 0;
    }

    FaultySteps m_faults;
    std::vector<uint8_t> m_players;
    std::vector<uint8_t> m_claimBytes;
};

}  // namespace play_road_test::recording_journal
