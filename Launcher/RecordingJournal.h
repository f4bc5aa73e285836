#pragma once
#include "Launcher/RecordFile.h"
#include "Launcher/RecordingPlan.h"

#include <optional>
#include <string>
#include <vector>

class RecordingSteps;
class WriteGate;

// Carries a recording's plan through so that it happens once or not at all, whatever
// stops it. The plan is written whole to its journal before the first write. Whether
// the files are still as the plan found them (or as it left them) is then decided for
// both files before either is written: the player's fields hold only the plan's bytes
// under the same mission run, and the score log holds the plan's record or has grown by
// no more than a piece of it. Each write is made only when it is not made yet (a piece
// of the record cut short is cut away first); once all are on the disk the journal says
// so, and the claim and the result go, the journal last. A journal found by a later look
// is carried on from where it stopped; one whose files have changed since in a way the
// plan never made is stale: what of it the files hold is undone, and nothing is written.
// Before each write the steps are asked whether the folder is still this launcher's: once
// they say no, nothing more is written and the journal stays, as a kill there leaves it.
//
// Borrowed, owned by the play road: the steps of recording (removals and stops).
class RecordingJournal final {
public:
    enum class Outcome {
        Done,    // every write of the plan is made
        Stale,   // `file` changed in a way the plan never made: nothing was written
        Failed,  // a write failed: `status` and `file` say which
        Stopped,  // the folder's hold was lost: nothing more was written, the journal stays
    };
    struct Carried {
        Outcome outcome = Outcome::Done;
        bool wrote = false;  // something was written now, not only found made before (Failed too)
        StoreStatus status = StoreStatus::Ok;
        std::string file;
    };
    // What a recording left behind.
    enum class Left {
        None,       // no journal
        Plan,       // a whole plan of ours
        Untrusted,  // a journal that cannot be read, or is no whole plan (torn, damaged, another's)
    };

    RecordingJournal(std::string playerFile, RecordingSteps& steps, WriteGate& gate);

    // Before anything is written: whether the result and its claim could be removed once
    // recorded. 0, or the system's error for the first one refused, named in `refused`.
    int CheckRemovals(std::string& refused) const;
    // The plan in the journal, whole and on the disk. Ok, or why it could not be written.
    StoreStatus Begin(const RecordingPlan& plan) const;
    Carried CarryOut(const RecordingPlan& plan) const;
    // The journal says that every write is made: a later change of the files is not the
    // plan's business any more. A journal that cannot be rewritten stays as it was, which
    // the next look still finishes (it finds the writes made).
    // False when the folder's hold was lost at that point: nothing more may be written.
    bool MarkWritten(const RecordingPlan& plan) const;
    // What Undo left.
    struct Undone {
        StoreStatus status = StoreStatus::Ok;  // Ok, or why the player could not be put back
        bool recordStays = false;  // the plan's score record is in the log still (another follows it)
        bool stopped = false;      // the folder's hold was lost first: nothing was put back
    };
    // Undoes what of the plan the files hold: the player's fields put back as the plan
    // found them (only while they hold the plan's bytes), its score record cut away (only
    // while no record follows it). Only for a plan some write of which may have been
    // made: one met in a journal a stop left, or one whose write failed after another;
    // a plan found stale before its first write has nothing of its own in the files, and
    // what looks like it there is another launcher's. The journal stays for the caller
    // to drop.
    Undone Undo(const RecordingPlan& plan) const;
    // The claim (unless it is another game's), then the result (only while score.tmp
    // holds the plan's, and not when it is cut short), then, once both are gone and that
    // is on the disk, the journal. A plan that writes nothing (and has no journal) removes
    // the result before the claim. The names of those that stay; nothing when the folder's
    // hold was lost midway, leaving the rest for whoever holds it next.
    std::optional<std::vector<std::string>> Finish(const RecordingPlan& plan) const;
    // The journal goes without anything more written. False, the journal left, when the
    // folder's hold was lost.
    bool Drop() const;

    // The journal a recording left behind, and its plan when it holds one.
    Left LeftBehind(RecordingPlan& plan) const;
    // The player's progress fields as `playerFile` holds them (nothing for a player not
    // in it), and the status of reading the file.
    static StoreStatus ReadProgress(const std::string& playerFile, const RecordId& playerId,
                                    std::optional<RecordingPlan::Progress>& progress);
    // Whether score.tmp holds the plan's result, byte for byte.
    static bool ResultIsThere(const RecordingPlan& plan);

private:
    // The removals of Finish, each followed by its stop; a file that stays is named in
    // `stay`. False when the folder's hold was lost at the stop.
    bool RemoveClaim(const RecordingPlan& plan, std::vector<std::string>& stay) const;
    bool RemoveResult(const RecordingPlan& plan, std::vector<std::string>& stay) const;
    Carried Failure(StoreStatus status, const std::string& file, bool wrote = false) const;
    // The score log's bytes; false when it is there but cannot be read.
    static bool ReadLog(std::vector<uint8_t>& log);

    std::string m_playerFile;
    RecordingSteps& m_steps;
    WriteGate& m_gate;
};
