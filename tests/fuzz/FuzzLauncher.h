#pragma once
// What the bodies of the launcher's recording share: the demo mission's player laid out
// afresh, launchers started over the folder (a recording host, a scripted game, counting
// GUIDs and a fixed calendar, as the play road's tests use), and a first launcher that
// ends at a point of its recording, as a kill would end it, or that loses its hold on the
// folder there and must find that out by itself.
#include "Launcher/RecordId.h"
#include "Launcher/RecordingSteps.h"
#include "support/LockNameChanges.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fuzz_launcher {

constexpr const char* kMissionPath = "Data\\Levels\\Stagecraze - Full Version.ldb";
// The demo's player: Ann, in run "ATTEMPT1".
inline const RecordId kPlayerId = RecordIdFromText("FUZZANN1");
inline const RecordId kAttemptId = RecordIdFromText("ATTEMPT1");

// The stops of recording, in order, then those of keeping a result aside.
constexpr RecordingSteps::Stop kStops[] = {
    RecordingSteps::Stop::Checked,           RecordingSteps::Stop::JournalWritten,
    RecordingSteps::Stop::ProgressWritten,   RecordingSteps::Stop::ScoreAppended,
    RecordingSteps::Stop::WritesMarked,      RecordingSteps::Stop::ClaimRemoved,
    RecordingSteps::Stop::ResultRemoved,     RecordingSteps::Stop::CopyWritten,
    RecordingSteps::Stop::KeptResultRemoved, RecordingSteps::Stop::KeptClaimRemoved,
    RecordingSteps::Stop::KeptJournalRemoved};

// What another program does when a launcher comes to a stop, before it goes on (or ends there).
using Meanwhile = std::function<void(RecordingSteps::Stop)>;

// A launcher's hold lost at one of its stops: the name of the folder's lock file
// (Data/Profiles/launcher.lock) changed as a row of lock_name_changes says, and another
// launcher of the folder (in another runtime folder) perhaps run to its end right then.
struct LockLoss {
    lock_name_changes::Change change = lock_name_changes::Change::Removed;
    bool anotherRuns = false;

    // The losses a count names: 1 to 8 the first four changes (removed, replaced by
    // another file, by a link to itself, by a FIFO), alone then with another launcher,
    // as inputs have always counted them; 9 and 10 the lock file moved aside, alone then
    // with another.
    static constexpr size_t kCount = 2 * lock_name_changes::kRowCount;

    // From a count: 0 none, else the loss it names, counted round.
    static std::optional<LockLoss> Of(size_t count);

    bool NameServes() const;
};

// A hold lost, and which of several launchers loses it.
struct LossBefalling {
    std::optional<LockLoss> loss;
    size_t launcher = 0;

    // From a count, of `launchers` that may lose their hold: 0 none; else, counted round,
    // the losses of the first four changes for each launcher in turn, then those of the
    // moved aside for each, so that an input counted before the moved aside was added
    // keeps its meaning.
    static LossBefalling Of(size_t count, size_t launchers);
};

// The profile files of an earlier input gone (the player and score files, the hand-over
// files, a journal, results kept aside and damaged copies), and the demo's player alone
// in U.dbf, in the mission's first level after the story. That level's id, or nothing
// when the demo's player cannot be made.
std::optional<RecordId> LayOutPlayer();

std::vector<uint8_t> FileBytes(const char* gamePath);

// One launcher started, growing no file while it looks when `noFileGrows` (no copy of a
// result can be written, nor a score or a player's progress), ended at `stop` at once,
// leaving the files as a kill there would, `meanwhile` done at each stop it comes to:
// what it was told, in its boxes.
//
// With `loss` it is not ended at `stop`: its hold is lost there (after `meanwhile`), and
// it goes on. It must see that before its next write and write nothing more until it
// has the lock anew: where no file serves at the name, it writes nothing at all from
// there and says its hold was lost, and the name is mended once it has ended; where it
// took the lock anew, it met what was left again, no journal stays (unless no file could
// grow), and its table of players is what U.dbf holds. What another launcher run then was
// told goes to `anotherTold`; `anothersMeanwhile` is done at each stop that one comes to.
std::vector<std::string> StartLauncher(bool noFileGrows = false, std::optional<RecordingSteps::Stop> stop = {},
                                       const Meanwhile& meanwhile = {}, std::optional<LockLoss> loss = {},
                                       std::vector<std::string>* anotherTold = nullptr,
                                       const Meanwhile& anothersMeanwhile = {});

// The copies of results kept aside, each one's bytes, in order.
std::vector<std::vector<uint8_t>> CopiesAside();
// Whether two copies aside hold the same bytes: a result kept twice.
bool KeptTwice(const std::vector<std::vector<uint8_t>>& copies);

// A result recorded (`recorded`: the files hold its recording) and kept aside besides
// (`keptAside`) fails the input: whoever takes the copy back records it once more.
void RequireNotRecordedAndKept(bool recorded, bool keptAside);

// The box a launcher shows when it has recorded a result a game left unwatched.
bool TellsRecorded(const std::string& box);

}  // namespace fuzz_launcher
