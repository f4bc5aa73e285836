// The take-over of what a game left while no launcher watched it: the bytes as a claim
// Data\Profiles\started.tmp and a result Data\Profiles\score.tmp beside the demo
// mission's player, with the faults the launcher must survive, and launchers started
// one after the other. The first records the result or keeps it whole (aside in
// score.tmp.unrecorded-1, or in place where no copy can be written or the file cannot be
// read), never both and never neither, and says so in one box; the next two record
// nothing more. Stopped anywhere in its recording (ended there as a kill would end
// it), the first leaves what the next two finish: the files end exactly as they do
// when nothing stops it, the result recorded once or kept whole, never both, never
// twice. Instead of ending at its stop, the first may lose its hold on the folder there
// (its lock file removed, replaced or moved aside, another launcher perhaps run to its end
// right then) and go on: it must find that out before its next write, and the files end
// the same.
//
// Input: a byte of faults (1 the score log refuses, 2 score.tmp cannot be read, 4 no
// file may grow while the first launcher looks, so no copy can be written, 8 no claim),
// a byte giving where the first launcher stops (0 nowhere, else 1 + a point of
// RecordingSteps::Stop, counted round: the recording's, then those of keeping a result
// aside; above that, its quotient by the count of those, a hold lost there instead, as
// LockLoss::Of counts it), a byte giving the claim's length, the claim, then the result.
#include "Handover/SessionResult.h"
#include "Launcher/PlayerStore.h"
#include "Launcher/RecordingPlan.h"
#include "Launcher/ScoreStore.h"
#include "Launcher/SessionClaim.h"
#include "Platform/GameFile.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzLauncher.h"
#include "fuzz/FuzzMovie.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace take_over_fuzz {

namespace fs = std::filesystem;
using namespace fuzz_launcher;

enum Fault : uint8_t {
    kLogRefuses = 1,
    kResultUnreadable = 2,
    kNoCopy = 4,
    kNoClaim = 8,
};

constexpr const char* kResult = "Data/Profiles/score.tmp";
constexpr const char* kCopy = "Data\\Profiles\\score.tmp.unrecorded-1";

size_t ScoreCount()
{
    std::vector<ScoreRecord> scores;
    ScoreStore().Load(scores);
    return scores.size();
}

struct Input {
    uint8_t faults = 0;
    std::optional<RecordingSteps::Stop> stop;
    std::optional<LockLoss> loss;  // at `stop`, instead of the end there
    std::span<const uint8_t> claim;
    std::span<const uint8_t> result;
};

// What the launchers leave in the end.
struct Files {
    std::vector<uint8_t> players;
    std::vector<uint8_t> scores;
    std::vector<std::vector<uint8_t>> aside;  // every copy kept aside
    std::vector<uint8_t> inPlace;
    bool claim = false;
    bool journal = false;

    bool operator==(const Files&) const = default;
};

Files FilesLeft()
{
    return {FileBytes(PlayerStore::kFile),    FileBytes(ScoreStore::kFile),        CopiesAside(),
            FileBytes(SessionResult::kFile), GameFileExists(SessionClaim::kFile), GameFileExists(RecordingPlan::kFile)};
}

// The files the game and the launcher left, laid out afresh. False when the demo's
// player cannot be made.
bool LayOut(const Input& input)
{
    if (!LayOutPlayer())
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
        StartLauncher(input.faults & kNoCopy, input.stop, {}, input.loss);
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
    RequireFuzz(!KeptTwice(left.aside), "a result kept aside twice");
    RequireNotRecordedAndKept(!left.scores.empty() || left.players != players, !left.aside.empty());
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
    input.loss = LockLoss::Of(bytes.size() < 2 ? 0 : bytes[1] / (std::size(kStops) + 1));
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
    unstopped.loss.reset();
    RequireFuzz(Run(unstopped) == stopped, "a stop changed what was recorded");
}
