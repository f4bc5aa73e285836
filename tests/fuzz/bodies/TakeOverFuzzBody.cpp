// The take-over of what a game left while no launcher watched it: the bytes as a claim
// Data\Profiles\started.tmp and a result Data\Profiles\score.tmp beside the demo
// mission's player, with the faults the launcher must survive, and two launchers started
// one after the other. The first records the result or keeps it whole (aside in
// score.tmp.unrecorded-1, or in place where no copy can be written or the file cannot be
// read), never both and never neither, and says so in one box; the second records
// nothing more.
//
// Input: a byte of faults (1 the score log refuses, 2 score.tmp cannot be read, 4 no
// file may grow while the first launcher looks, so no copy can be written, 8 no claim),
// a byte giving the claim's length, the claim, then the result.
#include "Handover/SessionResult.h"
#include "Launcher/MissionDatabase.h"
#include "Launcher/PlayRoadFakes.h"
#include "Launcher/PlayerRoster.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Launcher/SessionController.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"

#include <sys/resource.h>

#include <algorithm>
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
std::vector<std::string> StartLauncher(bool noFileGrows = false)
{
    using namespace play_road_test;
    PlayerRoster roster;
    roster.Load();
    RecordingHost host;
    ScriptedGame game;
    CountingGuids guids;
    FixedCalendar calendar;
    SessionController road(roster, host, game, guids, calendar);
    std::optional<NoFileGrows> fault;
    if (noFileGrows)
        fault.emplace();
    RequireFuzz(road.TakeOverHandoverFiles(), "nothing taken over while no game runs");
    return host.boxes;
}

bool TellsRecorded(const std::string& box)
{
    return box.starts_with("Launcher: The game played while the launcher was closed has ended");
}

}  // namespace take_over_fuzz

void FuzzTakeOver(std::span<const uint8_t> bytes)
{
    using namespace take_over_fuzz;
    FuzzFolder::UseDemoContent();
    const uint8_t faults = bytes.empty() ? 0 : bytes[0];
    const size_t claimSize = bytes.size() < 2 ? 0 : std::min<size_t>(bytes[1], bytes.size() - 2);
    const std::span<const uint8_t> claim = bytes.subspan(std::min<size_t>(bytes.size(), 2), claimSize);
    const std::span<const uint8_t> result = bytes.subspan(std::min<size_t>(bytes.size(), 2) + claimSize);

    for (const char* file : {"Data/Profiles/U.dbf", "Data/Profiles/UL.dbf", "Data/Profiles/score.tmp",
                             "Data/Profiles/started.tmp", "Data/Profiles/temp.tmp",
                             "Data/Profiles/score.tmp.unrecorded-1", "Data/Profiles/score.tmp.unrecorded-2"})
        FuzzFolder::Remove(file);
    if (!WritePlayer())
        return;
    if (!(faults & kNoClaim))
        FuzzFolder::Put("Data/Profiles/started.tmp", claim);
    const bool unreadable = faults & kResultUnreadable;
    if (unreadable)
        fs::create_directory(kResult);
    else
        FuzzFolder::Put(kResult, result);
    if (faults & kLogRefuses)
        fs::create_directory("Data/Profiles/UL.dbf");
    const std::vector<uint8_t> players = FileBytes(PlayerStore::kFile);

    const std::vector<std::string> boxes = StartLauncher(faults & kNoCopy);
    RequireFuzz(boxes.size() == 1, "a result not told in one box");
    const bool recorded = TellsRecorded(boxes.front());
    const bool aside = GameFileExists(kCopy);
    const bool inPlace = GameFileExists(SessionResult::kFile);
    RequireFuzz(recorded + aside + inPlace == 1, "a result recorded and kept, or lost");
    if (aside)
        RequireFuzz(std::ranges::equal(FileBytes(kCopy), result), "a result kept aside is not whole");
    if (inPlace && !unreadable)
        RequireFuzz(std::ranges::equal(FileBytes(SessionResult::kFile), result), "a result left in place changed");
    if (unreadable)
        RequireFuzz(inPlace && fs::is_directory(kResult), "a result that cannot be read did not stay");
    if (!recorded)
        RequireFuzz(ScoreCount() == 0 && FileBytes(PlayerStore::kFile) == players, "a result kept was recorded");
    RequireFuzz(GameFileExists(SessionClaim::kFile) == (inPlace && !(faults & kNoClaim)),
                "a claim outlived its result, or left one that stays");

    // The next launchers, files growing again: a result that stayed is looked at again,
    // and none is recorded twice.
    size_t scores = ScoreCount();
    std::vector<uint8_t> progress = FileBytes(PlayerStore::kFile);
    const std::vector<std::string> again = StartLauncher();
    if (!inPlace)
        RequireFuzz(ScoreCount() == scores && FileBytes(PlayerStore::kFile) == progress, "a result recorded twice");
    RequireFuzz(!recorded || !(again.size() == 1 && TellsRecorded(again.front())), "a result recorded twice");
    scores = ScoreCount();
    progress = FileBytes(PlayerStore::kFile);
    StartLauncher();
    RequireFuzz(ScoreCount() == scores && FileBytes(PlayerStore::kFile) == progress, "a result recorded twice");
}
