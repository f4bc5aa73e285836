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
#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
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

// The lock file's full path, as the launcher names it; and where a link's target is moved.
std::string LockFile()
{
    return FileLock::FolderLockPath(SessionController::kFolderLockFile);
}
std::string MovedLockFile()
{
    return (std::filesystem::path(LockFile()).parent_path() / "moved.lock").string();
}

bool NameServes(NameChange change)
{
    return change == NameChange::Removed || change == NameChange::ReplacedByAnotherFile;
}

void ChangeTheName(NameChange change)
{
    namespace fs = std::filesystem;
    const fs::path lock = LockFile();
    std::error_code error;
    switch (change) {
    case NameChange::Removed:
        fs::remove(lock, error);
        return;
    case NameChange::ReplacedByAnotherFile: {
        const fs::path other = lock.parent_path() / "other.lock";
        std::ofstream{other};
        fs::rename(other, lock, error);
        return;
    }
    case NameChange::ReplacedByALinkToItself:
        fs::rename(lock, MovedLockFile(), error);
        fs::create_symlink(MovedLockFile(), lock, error);
        return;
    case NameChange::ReplacedByAFifo:
        fs::remove(lock, error);
        ::mkfifo(lock.c_str(), 0644);
        return;
    }
}

// The name a file can serve at again, as a player mends it: what stood there goes (the
// next launcher makes a lock file anew), and the file a link pointed at.
void MendTheName()
{
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_regular_file(fs::symlink_status(LockFile(), error)))
        fs::remove(LockFile(), error);
    fs::remove(MovedLockFile(), error);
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

// Another launcher of the folder, run to its end: it takes over what is left where a
// file serves at the lock's name, and is shut out, writing nothing, where none does.
// What it was told.
std::vector<std::string> StartAnotherLauncher(bool nameServes)
{
    using namespace play_road_test;
    const FilesGrowAgain grows;
    PlayerRoster roster;
    RecordingHost host;
    ScriptedGame game;
    CountingGuids guids;
    FixedCalendar calendar;
    RecordingSteps steps;
    SessionController road(roster, host, game, guids, calendar, &steps);
    const auto before = RegularFiles();
    const bool started = road.StartUp([&roster] { roster.Load(); });
    if (nameServes)
        RequireFuzz(started, "another launcher took nothing over at a lock file made anew");
    else
        RequireFuzz(!started && RegularFiles() == before, "a launcher wrote beside a lock file that cannot serve");
    return host.boxes;
}

using recording_stop::Stopped;

// A hold lost at a launcher's stop: what the folder held then, where no file serves.
struct Lost {
    LockLoss loss;
    bool happened = false;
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
        ChangeTheName(m_lost->loss.change);
        if (m_lost->loss.anotherRuns)
            m_lost->anotherTold = StartAnotherLauncher(NameServes(m_lost->loss.change));
        m_lost->files = RegularFiles();
    }

private:
    std::optional<Stop> m_stop;
    const Meanwhile& m_meanwhile;
    Lost* m_lost;
};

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
    MendTheName();
}

}  // namespace

std::optional<LockLoss> LockLoss::Of(size_t count)
{
    if (count == 0)
        return std::nullopt;
    constexpr size_t kChanges = 4;
    return LockLoss{static_cast<NameChange>((count - 1) % kChanges), (count - 1) / kChanges % 2 == 1};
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
                                       std::vector<std::string>* anotherTold)
{
    using namespace play_road_test;
    PlayerRoster roster;
    RecordingHost host;
    ScriptedGame game;
    CountingGuids guids;
    FixedCalendar calendar;
    std::optional<Lost> lost;
    if (loss)
        lost.emplace().loss = *loss;
    StopsAt steps(stop, meanwhile, lost ? &*lost : nullptr);
    bool writesStopped = false;
    {
        SessionController road(roster, host, game, guids, calendar, &steps);
        std::optional<NoFileGrows> fault;
        if (noFileGrows)
            fault.emplace();
        recording_stop::EndsAtItsStop([&] {
            // A start whose hold was lost midway says it took nothing over.
            RequireFuzz(road.StartUp([&roster] { roster.Load(); }) || (lost && lost->happened),
                        "nothing taken over while no game runs");
        });
        writesStopped = road.WritesStopped();
    }
    if (!lost || !lost->happened)
        return host.boxes;
    if (anotherTold)
        *anotherTold = lost->anotherTold;
    if (!NameServes(loss->change)) {
        RequireFuzz(RegularFiles() == lost->files, "a launcher whose lock file was lost wrote on");
        // It may have had nothing more to write, and never asked.
        const bool told = std::ranges::any_of(host.boxes, [](const std::string& box) {
            return box.find(launcher_texts::kFolderLockLost) != std::string::npos;
        });
        RequireFuzz(!writesStopped || told, "a hold lost, and never told");
        MendTheName();
    } else if (!noFileGrows) {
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
