#pragma once
#include "Launcher/RecordFile.h"
#include "Launcher/RecordingPlan.h"

#include <optional>
#include <string>
#include <vector>

class RecordingSteps;

// Carries a recording's plan through so that it happens once, whatever stops it. The
// plan is written whole to its journal before the first write. Each write is then made
// only when it is not made yet: the player's fields not yet as the plan leaves them, the
// score record not yet in the log by its record id (a piece of it cut short is cut away
// first). The claim and the result go once all is written, the journal last. A journal
// found by a later look is carried on from where it stopped, unless the files have
// changed since in a way the plan never made them: it is stale, and writes nothing.
//
// Borrowed, owned by the play road: the steps of recording (removals and stops).
class RecordingJournal final {
public:
    enum class Outcome {
        Done,    // every write of the plan is made
        Stale,   // the player's progress or the score log changed in a way the plan never made
        Failed,  // a write failed: `status` and `file` say which
    };
    struct Carried {
        Outcome outcome = Outcome::Done;
        bool wrote = false;  // something was written now, not only found made before
        StoreStatus status = StoreStatus::Ok;
        std::string file;
    };

    RecordingJournal(std::string playerFile, RecordingSteps& steps);

    // Before anything is written: whether the result and its claim could be removed
    // once recorded. Ok, or the first refusal.
    StoreStatus CheckRemovals() const;
    // The plan in the journal, whole and on the disk. False when it could not be written.
    bool Begin(const RecordingPlan& plan) const;
    Carried CarryOut(const RecordingPlan& plan) const;
    // A recording given up after a failed write: the player is put back where the plan
    // found him, and the journal goes. It stays when the player could not be put back,
    // so the next look finishes the recording instead of starting a second one. Ok, or
    // why the player could not be put back.
    StoreStatus GiveUp(const RecordingPlan& plan) const;
    // The claim, then the result (only while score.tmp holds the plan's, and not when it
    // is cut short), then, once both are gone, the journal. The names of those that stay.
    std::vector<std::string> Finish(const RecordingPlan& plan) const;
    // The journal goes without anything more written.
    void Drop() const;

    // The plan of the journal a recording left behind; nothing when there is none. One
    // that is no plan (no launcher of ours wrote it) is removed with a line on stderr.
    std::optional<RecordingPlan> LeftBehind() const;
    // The player's progress fields as `playerFile` holds them (nothing for a player not
    // in it), and the status of reading the file.
    static StoreStatus ReadProgress(const std::string& playerFile, const RecordId& playerId,
                                    std::optional<RecordingPlan::Progress>& progress);
    // Whether score.tmp holds the plan's result, byte for byte.
    static bool ResultIsThere(const RecordingPlan& plan);

private:
    Carried MovePlayer(const RecordingPlan& plan) const;
    Carried LogScore(const RecordingPlan& plan) const;
    Carried Failure(StoreStatus status, const std::string& file) const;

    std::string m_playerFile;
    RecordingSteps& m_steps;
};
