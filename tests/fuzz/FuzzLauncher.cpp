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
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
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
    MissionDatabase mission;
    if (MissionDatabase::Load(kMissionPath, mission) != StoreStatus::Ok || mission.Records().size() < 2)
        return std::nullopt;
    PlayerRecord player;
    player.playerId = kPlayerId;
    player.name = "Ann";
    player.attemptId = kAttemptId;
    player.currentLevelId = mission.Records()[1].levelId;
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

std::vector<std::string> StartLauncher(bool noFileGrows, std::optional<RecordingSteps::Stop> stop)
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

void StartLauncherThatStops(std::optional<RecordingSteps::Stop> stop, bool noFileGrows)
{
    const pid_t child = ::fork();
    RequireFuzz(child >= 0, "no child process");
    if (child == 0) {
        StartLauncher(noFileGrows, stop);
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

bool TellsRecorded(const std::string& box)
{
    return box.starts_with("Launcher: A game's result was found that no launcher had recorded.");
}

}  // namespace fuzz_launcher
