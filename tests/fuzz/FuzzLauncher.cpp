#include "fuzz/FuzzLauncher.h"

#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayRoadFakes.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/LauncherTexts.h"
#include "Launcher/RecordingPlan.h"
#include "Launcher/RecordingStop.h"
#include "Launcher/SessionController.h"
#include "Platform/FileLock.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iterator>
#include <map>

namespace fuzz_launcher {

namespace {

constexpr const char* kProfiles = "Data/Profiles";

// No file of the process may grow while it lives (root's neither).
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

// Files may grow again for a while (another launcher, which has no limit of its own, runs
// inside a launcher that has one): the limit set back after.
class FilesGrowAgain {
public:
    FilesGrowAgain()
    {
        ::getrlimit(RLIMIT_FSIZE, &m_limit);
        rlimit lifted = m_limit;
        lifted.rlim_cur = m_limit.rlim_max;
        ::setrlimit(RLIMIT_FSIZE, &lifted);
    }
    ~FilesGrowAgain() { ::setrlimit(RLIMIT_FSIZE, &m_limit); }
    FilesGrowAgain(const FilesGrowAgain&) = delete;
    FilesGrowAgain& operator=(const FilesGrowAgain&) = delete;

private:
    rlimit m_limit{};
};

// The lock file's full path, as the launcher names it.
std::string LockFile()
{
    return FileLock::FolderLockPath(SessionController::kFolderLockFile);
}

// Every regular file of the profiles folder with its bytes; a FIFO is never opened.
std::map<std::string, std::vector<uint8_t>> RegularFiles()
{
    namespace fs = std::filesystem;
    std::map<std::string, std::vector<uint8_t>> files;
    std::error_code error;
    for (auto entry = fs::directory_iterator(kProfiles, error); entry != fs::directory_iterator();
         entry.increment(error)) {
        if (!fs::is_regular_file(entry->symlink_status(error)))
            continue;
        ReadGameFile(entry->path().string(), files[entry->path().filename().string()]);
    }
    return files;
}

// Another launcher of the folder, run to its end, `meanwhile` done at each stop it comes
// to; defined below. What it was told.
std::vector<std::string> StartAnotherLauncher(bool nameServes, const Meanwhile& meanwhile);

using recording_stop::Stopped;

// A hold lost at a launcher's stop: what the folder held then, where no file serves.
struct Lost {
    LockLoss loss;
    bool happened = false;
    Meanwhile anothersMeanwhile;           // done at each stop of another launcher run then
    std::vector<std::string> anotherTold;  // what another launcher run then was told
    std::map<std::string, std::vector<uint8_t>> files;  // as the loss left them
};

// The launcher ends at its stop at once, as a kill would end it: nothing of the launcher
// catches, and nothing it unwinds writes a file (its objects hold memory, descriptors
// and locks, all of which a kill lets go too), so the files stay as they were at the
// stop. Ending in the same process instead of a child's spares the fork of a sanitized
// process and the copies of its pages it faults in, some five sixths of an input's time.
class StopsAt final : public RecordingSteps {
public:
    StopsAt(std::optional<Stop> stop, const Meanwhile& meanwhile, Lost* lost = nullptr)
        : m_stop(stop), m_meanwhile(meanwhile), m_lost(lost)
    {
    }
    void Reached(Stop stop) override
    {
        if (m_meanwhile)
            m_meanwhile(stop);
        if (m_stop != stop)
            return;
        if (!m_lost)
            throw Stopped{};
        // Lost once, at the first time it comes there; it goes on from every stop.
        if (m_lost->happened)
            return;
        m_lost->happened = true;
        lock_name_changes::Make(m_lost->loss.change, LockFile());
        if (m_lost->loss.anotherRuns)
            m_lost->anotherTold = StartAnotherLauncher(m_lost->loss.NameServes(), m_lost->anothersMeanwhile);
        m_lost->files = RegularFiles();
    }

private:
    std::optional<Stop> m_stop;
    const Meanwhile& m_meanwhile;
    Lost* m_lost;
};

// Another launcher of the folder, run to its end: it takes over what is left where a
// file serves at the lock's name, and is shut out, writing nothing, where none does.
std::vector<std::string> StartAnotherLauncher(bool nameServes, const Meanwhile& meanwhile)
{
    using namespace play_road_test;
    const FilesGrowAgain grows;
    PlayerRoster roster;
    RecordingHost host;
    ScriptedGame game;
    CountingGuids guids;
    FixedCalendar calendar;
    StopsAt steps({}, meanwhile);
    SessionController road(roster, host, game, guids, calendar, &steps);
    const auto before = RegularFiles();
    const bool started = road.StartUp([&roster](WriteGate&) { roster.Load(); });
    if (nameServes)
        RequireFuzz(started, "another launcher took nothing over at a lock file made anew");
    else
        RequireFuzz(!started && RegularFiles() == before, "a launcher wrote beside a lock file that cannot serve");
    return host.boxes;
}

// Whether the launcher's table of players is what U.dbf holds, wherever a table follows
// the file (PlayerRoster::FollowFile): one that cannot be read, or holds fewer players
// (cut short), leaves the table as it was.
bool TableFollowsFile(const PlayerRoster& roster)
{
    std::vector<PlayerRecord> players;
    const StoreStatus status = PlayerStore().Load(players);
    const bool followed = status != StoreStatus::Missing && status != StoreStatus::CannotOpen &&
                          players.size() >= roster.Count();
    return !followed || roster.Players() == players;
}

// Every file an earlier input may have left in the profiles folder: a result kept aside
// by one would count as kept for the next, and a folder in a file's place (a fault a
// body lays) would stay one.
void ClearProfiles()
{
    namespace fs = std::filesystem;
    std::error_code error;
    std::vector<fs::path> left;
    for (auto entry = fs::directory_iterator(kProfiles, error); entry != fs::directory_iterator();
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.ends_with(".dbf") || name.ends_with(".tmp") || name.find(".tmp.") != std::string::npos ||
            name.find(".dbf.") != std::string::npos)
            left.push_back(entry->path());
    }
    for (const fs::path& path : left)
        fs::remove_all(path, error);
    lock_name_changes::Mend(LockFile());
}

// The changes as inputs count them: the first four in the order they were counted
// before the moved aside was added, which comes after them.
constexpr lock_name_changes::Change kCounted[] = {
    lock_name_changes::Change::Removed, lock_name_changes::Change::ReplacedByAnotherFile,
    lock_name_changes::Change::ReplacedByALinkToItself, lock_name_changes::Change::ReplacedByAFifo,
    lock_name_changes::Change::MovedAside};
static_assert(std::ranges::all_of(lock_name_changes::kRows,
                                  [](const lock_name_changes::Row& row) {
                                      return std::ranges::count(kCounted, row.change) == 1;
                                  }),
              "every change of the name is counted once");
constexpr size_t kFirstChanges = 4;
constexpr size_t kFirstLosses = 2 * kFirstChanges;  // each change alone, then with another launcher

}  // namespace

std::optional<LockLoss> LockLoss::Of(size_t count)
{
    if (count == 0)
        return std::nullopt;
    const size_t loss = (count - 1) % kCount;
    if (loss < kFirstLosses)
        return LockLoss{kCounted[loss % kFirstChanges], loss / kFirstChanges == 1};
    const size_t added = loss - kFirstLosses;
    constexpr size_t kAddedChanges = std::size(kCounted) - kFirstChanges;
    return LockLoss{kCounted[kFirstChanges + added % kAddedChanges], added / kAddedChanges == 1};
}

LossBefalling LossBefalling::Of(size_t count, size_t launchers)
{
    if (count == 0 || launchers == 0)
        return {};
    const size_t loss = (count - 1) % (LockLoss::kCount * launchers);
    if (loss < kFirstLosses * launchers)
        return {LockLoss::Of(loss % kFirstLosses + 1), loss / kFirstLosses};
    const size_t added = loss - kFirstLosses * launchers;
    constexpr size_t kAddedLosses = LockLoss::kCount - kFirstLosses;
    return {LockLoss::Of(kFirstLosses + added % kAddedLosses + 1), added / kAddedLosses};
}

bool LockLoss::NameServes() const
{
    return std::ranges::find(lock_name_changes::kRows, change, &lock_name_changes::Row::change)->Serves();
}

std::optional<RecordId> LayOutPlayer()
{
    ClearProfiles();
    // The demo's mission never changes while the process lives: read once.
    static const std::optional<RecordId> firstLevel = []() -> std::optional<RecordId> {
        MissionDatabase mission;
        if (MissionDatabase::Load(kMissionPath, mission) != StoreStatus::Ok || mission.Records().size() < 2)
            return std::nullopt;
        return mission.Records()[1].levelId;
    }();
    if (!firstLevel)
        return std::nullopt;
    PlayerRecord player;
    player.playerId = kPlayerId;
    player.name = "Ann";
    player.attemptId = kAttemptId;
    player.currentLevelId = *firstLevel;
    player.missionPath = kMissionPath;
    if (PlayerStore().Append(player) != StoreStatus::Ok)
        return std::nullopt;
    return player.currentLevelId;
}

std::vector<uint8_t> FileBytes(const char* gamePath)
{
    std::vector<uint8_t> bytes;
    ReadGameFile(gamePath, bytes);
    return bytes;
}

std::vector<std::string> StartLauncher(bool noFileGrows, std::optional<RecordingSteps::Stop> stop,
                                       const Meanwhile& meanwhile, std::optional<LockLoss> loss,
                                       std::vector<std::string>* anotherTold, const Meanwhile& anothersMeanwhile)
{
    using namespace play_road_test;
    PlayerRoster roster;
    RecordingHost host;
    ScriptedGame game;
    CountingGuids guids;
    FixedCalendar calendar;
    std::optional<Lost> lost;
    if (loss)
        lost.emplace(Lost{.loss = *loss, .anothersMeanwhile = anothersMeanwhile});
    StopsAt steps(stop, meanwhile, lost ? &*lost : nullptr);
    bool writesStopped = false;
    {
        SessionController road(roster, host, game, guids, calendar, &steps);
        std::optional<NoFileGrows> fault;
        if (noFileGrows)
            fault.emplace();
        recording_stop::EndsAtItsStop([&] {
            // A start whose hold was lost midway says it took nothing over.
            RequireFuzz(road.StartUp([&roster](WriteGate&) { roster.Load(); }) || (lost && lost->happened),
                        "nothing taken over while no game runs");
        });
        writesStopped = road.WritesStopped();
    }
    if (!lost || !lost->happened)
        return host.boxes;
    if (anotherTold)
        *anotherTold = lost->anotherTold;
    if (!loss->NameServes()) {
        RequireFuzz(RegularFiles() == lost->files, "a launcher whose lock file was lost wrote on");
        // It may have had nothing more to write, and never asked.
        const bool told = std::ranges::any_of(host.boxes, [](const std::string& box) {
            return box.find(launcher_texts::kFolderLockLost) != std::string::npos;
        });
        RequireFuzz(!writesStopped || told, "a hold lost, and never told");
        lock_name_changes::Mend(LockFile());
    } else {
        // Where a file serves at the name, it took the lock anew once it found its file
        // gone (at its next write, which every stop asks for) and another launcher had
        // ended: what it writes from next is the player file as it is now.
        RequireFuzz(TableFollowsFile(roster), "a launcher that took its lock anew kept a table U.dbf no longer holds");
        if (!noFileGrows)
            RequireFuzz(!GameFileExists(RecordingPlan::kFile), "a journal left by a launcher that took its lock anew");
    }
    return host.boxes;
}

std::vector<std::vector<uint8_t>> CopiesAside()
{
    namespace fs = std::filesystem;
    std::vector<std::vector<uint8_t>> copies;
    std::error_code error;
    for (auto entry = fs::directory_iterator(kProfiles, error); entry != fs::directory_iterator();
         entry.increment(error)) {
        if (!entry->path().filename().string().starts_with("score.tmp.unrecorded-"))
            continue;
        std::vector<uint8_t> bytes;
        ReadGameFile(entry->path().string(), bytes);
        copies.push_back(std::move(bytes));
    }
    std::ranges::sort(copies);
    return copies;
}

bool KeptTwice(const std::vector<std::vector<uint8_t>>& copies)
{
    return std::ranges::adjacent_find(copies) != copies.end();
}

void RequireNotRecordedAndKept(bool recorded, bool keptAside)
{
    RequireFuzz(!(recorded && keptAside), "a result recorded and kept aside");
}

bool TellsRecorded(const std::string& box)
{
    return box.starts_with("Launcher: A game's result was found that no launcher had recorded.");
}

}  // namespace fuzz_launcher
