#include "fuzz/FuzzLauncher.h"

#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayRoadFakes.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/SessionController.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>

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

// Thrown at the launcher's stop, caught where it was started.
struct Stopped {};

// The launcher ends at its stop at once, as a kill would end it: nothing of the launcher
// catches, and nothing it unwinds writes a file (its objects hold memory, descriptors
// and locks, all of which a kill lets go too), so the files stay as they were at the
// stop. Ending in the same process instead of a child's spares the fork of a sanitized
// process and the copies of its pages it faults in, some five sixths of an input's time.
class StopsAt final : public RecordingSteps {
public:
    StopsAt(std::optional<Stop> stop, const Meanwhile& meanwhile) : m_stop(stop), m_meanwhile(meanwhile) {}
    void Reached(Stop stop) override
    {
        if (m_meanwhile)
            m_meanwhile(stop);
        if (m_stop == stop)
            throw Stopped{};
    }

private:
    std::optional<Stop> m_stop;
    const Meanwhile& m_meanwhile;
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
}

}  // namespace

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
                                       const Meanwhile& meanwhile)
{
    using namespace play_road_test;
    PlayerRoster roster;
    RecordingHost host;
    ScriptedGame game;
    CountingGuids guids;
    FixedCalendar calendar;
    StopsAt steps(stop, meanwhile);
    SessionController road(roster, host, game, guids, calendar, &steps);
    std::optional<NoFileGrows> fault;
    if (noFileGrows)
        fault.emplace();
    try {
        RequireFuzz(road.StartUp([&roster] { roster.Load(); }), "nothing taken over while no game runs");
    } catch (const Stopped&) {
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
