#pragma once
#include <string_view>

class WriteGate;

// The steps of recording a game's result besides the writes of the player file and the
// score log: the try, before anything is written, of whether the result and its claim
// could be removed once recorded, those removals, and the flushes that put what was
// written or removed on the disk before the next step counts on it. They stand apart so
// that tests can make them fail (root's rights would never refuse them), see their
// order, and stop a recording (or the keeping aside of a result it left) at each of its
// points, as a kill or a power cut would. The launcher uses this class as it is; tests
// derive from it.
//
// Each step is a point where the recording may go on only while its hold on
// Data\Profiles is still sure: Pass tells the seam it is there, then asks the hold
// (WriteGate), which answers no, from then until the folder is taken anew, once the lock
// file it holds is no longer the one at its name.
class RecordingSteps {
public:
    // The points between the recording's writes and removals, in their order.
    enum class Stop {
        Checked,          // the result and its claim could be removed; nothing is written yet
        JournalWritten,   // the journal of what will be written is on disk, nothing else yet
        ProgressWritten,  // the player's move on is in the player file
        ScoreAppended,    // the score record is in the score log
        WritesMarked,     // the journal says every write is made; nothing is removed yet
        ClaimRemoved,     // the claim of what the game was played for is gone
        ResultRemoved,    // the game's result is gone; only the journal is left (a result
                          // that writes nothing has no journal, and goes before its claim)
        // A result kept aside (one whose recording was left stale or untrusted among them),
        // in the order of a stale one's; an untrusted journal's result leaves score.tmp
        // last, as only it links the journal to the copy:
        CopyWritten,         // its copy score.tmp.unrecorded-N is written, or one holding its bytes found
        KeptResultRemoved,   // score.tmp is gone: the copy holds the result
        KeptClaimRemoved,    // the claim is gone
        KeptJournalRemoved,  // the journal is gone
    };

    RecordingSteps() = default;
    RecordingSteps(const RecordingSteps&) = delete;
    RecordingSteps& operator=(const RecordingSteps&) = delete;
    virtual ~RecordingSteps() = default;

    // Whether the file could be removed now, really tried: 0 (also for no such file), or
    // the system's error a removal would meet (EROFS, EACCES, EPERM, ...).
    virtual int TryRemoval(std::string_view gamePath);
    // Deletes the file. False when it is still there.
    virtual bool Remove(std::string_view gamePath);
    // Puts what was written to the file (or, for a folder, its names) on the disk. False
    // when the system could not be asked to.
    virtual bool Flush(std::string_view gamePath);
    // The recording has come to `stop`.
    virtual void Reached(Stop stop);

    // The recording has come to `stop` (Reached); true when `gate` lets it make its next
    // write.
    bool Pass(Stop stop, WriteGate& gate);
};
