// The take-over of what a game left while no launcher watched it: the bytes as a claim
// Data\Profiles\started.tmp and a result Data\Profiles\score.tmp beside the demo
// mission's player, with the faults the launcher must survive, and launchers started
// one after the other. The first records the result or keeps it whole (aside in
// score.tmp.unrecorded-1, or in place where no copy can be written or the file cannot be
// read), never both and never neither, and says so in one box; the next two record
// nothing more. Stopped anywhere in its recording (a child process that ends there, as
// a kill would), the first leaves what the next two finish: the files end exactly as
// they do when nothing stops it, the result recorded once or kept whole, never both,
// never twice.
//
// Input: a byte of faults (1 the score log refuses, 2 score.tmp cannot be read, 4 no
// file may grow while the first launcher looks, so no copy can be written, 8 no claim),
// a byte giving where the first launcher stops (0 nowhere, else 1 + a point of
// RecordingSteps::Stop, counted round), a byte giving the claim's length, the claim,
// then the result.
#include "Handover/SessionResult.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayRoadFakes.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/RecordingPlan.h"
#include "Launcher/RecordingSteps.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionController.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace take_over_fuzz {

namespace fs = std::filesystem;

enum Fault : uint8_t {
    kLogRefuses = 1,
    kResultUnreadable = 2,
    kNoCopy = 4,
    kNoClaim = 8,
};

constexpr const char* kMissionPath = "Data\\Levels\\Stagecraze - Full Version.ldb";
constexpr const char* kResult = "Data/Profiles/score.tmp";
constexpr const char* kCopy = "Data\\Profiles\\score.tmp.unrecorded-1";

// No file of the process may grow while it lives (root's neither): no copy of a result
// can be written, nor a score or a player's progress.
class NoFileGrows {
public:
    NoFileGrows()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit none = m_limit;
        none.rlim_cur = 0;
        m_signal = std::signal(SIGXFSZ, SIG_IGN);  // a write refused, not the process ended
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileGrows()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_limit);
        std::signal(SIGXFSZ, m_signal);
    }
    NoFileGrows(const NoFileGrows&) = delete;
    NoFileGrows& operator=(const NoFileGrows&) = delete;

private:
    rlimit m_limit{};
    void (*m_signal)(int) = nullptr;
};

// The stops of recording, in order.
constexpr RecordingSteps::Stop kStops[] = {RecordingSteps::Stop::Checked,         RecordingSteps::Stop::JournalWritten,
                                           RecordingSteps::Stop::ProgressWritten, RecordingSteps::Stop::ScoreAppended,
                                           RecordingSteps::Stop::WritesMarked,    RecordingSteps::Stop::ClaimRemoved,
                                           RecordingSteps::Stop::ResultRemoved};

// The process ends at its stop at once, as a kill would end it.
class StopsAt final : public RecordingSteps {
public:
    explicit StopsAt(std::optional<Stop> stop) : m_stop(stop) {}
    void Reached(Stop stop) override
    {
        if (m_stop == stop)
            ::_exit(0);
    }

private:
    std::optional<Stop> m_stop;
};

// The demo mission's player, in its first level after the story, run "ATTEMPT1".
bool WritePlayer()
{
    MissionDatabase mission;
    if (MissionDatabase::Load(kMissionPath, mission) != StoreStatus::Ok || mission.Records().size() < 2)
        return false;
    PlayerRecord player;
    player.playerId = RecordIdFromText("FUZZANN1");
    player.name = "Ann";
    player.attemptId = RecordIdFromText("ATTEMPT1");
    player.currentLevelId = mission.Records()[1].levelId;
    player.missionPath = kMissionPath;
    return PlayerStore().Append(player) == StoreStatus::Ok;
}

std::vector<uint8_t> FileBytes(const char* gamePath)
{
    std::vector<uint8_t> bytes;
    ReadGameFile(gamePath, bytes);
    return bytes;
}

size_t ScoreCount()
{
    std::vector<ScoreRecord> scores;
    ScoreStore().Load(scores);
    return scores.size();
}

// One launcher started: what it was told, in its boxes.
std::vector<std::string> StartLauncher(bool noFileGrows = false, std::optional<RecordingSteps::Stop> stop = {})
{
    using namespace play_road_test;
    PlayerRoster roster;
    RecordingHost host;
    ScriptedGame game;
    CountingGuids guids;
    FixedCalendar calendar;
    StopsAt steps(stop);
    SessionController road(roster, host, game, guids, calendar, &steps);
    std::optional<NoFileGrows> fault;
    if (noFileGrows)
        fault.emplace();
    RequireFuzz(road.StartUp([&roster] { roster.Load(); }), "nothing taken over while no game runs");
    return host.boxes;
}

bool TellsRecorded(const std::string& box)
{
    return box.starts_with("Launcher: The game played while the launcher was closed has ended");
}

struct Input {
    uint8_t faults = 0;
    std::optional<RecordingSteps::Stop> stop;
    std::span<const uint8_t> claim;
    std::span<const uint8_t> result;
};

// What the launchers leave in the end.
struct Files {
    std::vector<uint8_t> players;
    std::vector<uint8_t> scores;
    std::vector<uint8_t> aside;
    std::vector<uint8_t> inPlace;
    bool claim = false;
    bool journal = false;

    bool operator==(const Files&) const = default;
};

Files FilesLeft()
{
    return {FileBytes(PlayerStore::kFile), FileBytes(ScoreStore::kFile), FileBytes(kCopy), FileBytes(SessionResult::kFile),
            GameFileExists(SessionClaim::kFile), GameFileExists(RecordingPlan::kFile)};
}

// The files the game and the launcher left, laid out afresh. False when the demo's
// player cannot be made.
bool LayOut(const Input& input)
{
    for (const char* file : {"Data/Profiles/U.dbf", "Data/Profiles/UL.dbf", "Data/Profiles/score.tmp",
                             "Data/Profiles/started.tmp", "Data/Profiles/temp.tmp", "Data/Profiles/recording.tmp",
                             "Data/Profiles/score.tmp.unrecorded-1", "Data/Profiles/score.tmp.unrecorded-2"})
        FuzzFolder::Remove(file);
    if (!WritePlayer())
        return false;
    if (!(input.faults & kNoClaim))
        FuzzFolder::Put("Data/Profiles/started.tmp", input.claim);
    if (input.faults & kResultUnreadable)
        fs::create_directory(kResult);
    else
        FuzzFolder::Put(kResult, input.result);
    if (input.faults & kLogRefuses)
        fs::create_directory("Data/Profiles/UL.dbf");
    return true;
}

// The first launcher, stopped at the input's stop: in a child process, which ends there.
void StartLauncherThatStops(const Input& input)
{
    const pid_t child = ::fork();
    RequireFuzz(child >= 0, "no child process");
    if (child == 0) {
        StartLauncher(input.faults & kNoCopy, input.stop);
        ::_exit(0);
    }
    int status = 0;
    // libFuzzer's alarm (-timeout) interrupts the wait now and then: wait again.
    pid_t waited = 0;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    RequireFuzz(waited == child && WIFEXITED(status), "the stopped launcher crashed");
}

// The first launcher's look, unstopped: what it must have done and said.
bool CheckFirstLook(const Input& input, const std::vector<uint8_t>& players)
{
    const bool unreadable = input.faults & kResultUnreadable;
    const std::vector<std::string> boxes = StartLauncher(input.faults & kNoCopy);
    RequireFuzz(boxes.size() == 1, "a result not told in one box");
    const bool recorded = TellsRecorded(boxes.front());
    const bool aside = GameFileExists(kCopy);
    const bool inPlace = GameFileExists(SessionResult::kFile);
    RequireFuzz(recorded + aside + inPlace == 1, "a result recorded and kept, or lost");
    if (aside)
        RequireFuzz(std::ranges::equal(FileBytes(kCopy), input.result), "a result kept aside is not whole");
    if (inPlace && !unreadable)
        RequireFuzz(std::ranges::equal(FileBytes(SessionResult::kFile), input.result), "a result left in place changed");
    if (unreadable)
        RequireFuzz(inPlace && fs::is_directory(kResult), "a result that cannot be read did not stay");
    if (!recorded)
        RequireFuzz(ScoreCount() == 0 && FileBytes(PlayerStore::kFile) == players, "a result kept was recorded");
    RequireFuzz(GameFileExists(SessionClaim::kFile) == (inPlace && !(input.faults & kNoClaim)),
                "a claim outlived its result, or left one that stays");
    RequireFuzz(!GameFileExists(RecordingPlan::kFile), "a recording left unfinished");
    return recorded;
}

// The first launcher, then two more with files growing again: a result that stayed is
// looked at again, and none is recorded twice. What they leave.
Files Run(const Input& input)
{
    if (!LayOut(input))
        return {};
    const std::vector<uint8_t> players = FileBytes(PlayerStore::kFile);
    bool recorded = false;
    if (input.stop)
        StartLauncherThatStops(input);
    else
        recorded = CheckFirstLook(input, players);
    const bool inPlace = GameFileExists(SessionResult::kFile);
    size_t scores = ScoreCount();
    std::vector<uint8_t> progress = FileBytes(PlayerStore::kFile);
    const std::vector<std::string> again = StartLauncher();
    if (!inPlace && !input.stop)
        RequireFuzz(ScoreCount() == scores && FileBytes(PlayerStore::kFile) == progress, "a result recorded twice");
    RequireFuzz(!recorded || !(again.size() == 1 && TellsRecorded(again.front())), "a result recorded twice");
    scores = ScoreCount();
    progress = FileBytes(PlayerStore::kFile);
    StartLauncher();
    RequireFuzz(ScoreCount() == scores && FileBytes(PlayerStore::kFile) == progress, "a result recorded twice");
    RequireFuzz(!GameFileExists(RecordingPlan::kFile), "a recording left unfinished after two starts");
    const Files left = FilesLeft();
    RequireFuzz(ScoreCount() <= 1, "a result recorded twice");
    RequireFuzz(left.aside.empty() || (left.scores.empty() && left.players == players),
                "a result recorded and kept aside");
    return left;
}

}  // namespace take_over_fuzz

void FuzzTakeOver(std::span<const uint8_t> bytes)
{
    using namespace take_over_fuzz;
    FuzzFolder::UseDemoContent();
    Input input;
    input.faults = bytes.empty() ? 0 : bytes[0];
    const size_t stop = bytes.size() < 2 ? 0 : bytes[1] % (std::size(kStops) + 1);
    if (stop != 0)
        input.stop = kStops[stop - 1];
    const size_t header = std::min<size_t>(bytes.size(), 3);
    const size_t claimSize = bytes.size() < 3 ? 0 : std::min<size_t>(bytes[2], bytes.size() - 3);
    input.claim = bytes.subspan(header, claimSize);
    input.result = bytes.subspan(header + claimSize);

    const Files stopped = Run(input);
    if (!input.stop)
        return;
    // Stopped anywhere, the launchers after it end where an unstopped one does.
    Input unstopped = input;
    unstopped.stop.reset();
    RequireFuzz(Run(unstopped) == stopped, "a stop changed what was recorded");
}
