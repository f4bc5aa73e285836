#pragma once
#include <functional>
#include <string_view>

// The steps of recording a game's result besides the writes of the player file and the
// score log: the try, before anything is written, of whether the result and its claim
// could be removed once recorded, those removals, and the flushes that put what was
// written or removed on the disk before the next step counts on it. They stand apart so
// that tests can make them fail (root's rights would never refuse them), see their
// order, and stop a recording (or the keeping aside of a result it left) at each of its
// points, as a kill or a power cut would. The launcher uses this class as it is; tests
// derive from it.
//
// Before each write the recording asks MayGoOn: a launcher whose hold on Data\Profiles
// is no longer sure (its lock file removed or replaced meanwhile) writes nothing more,
// and stops where it stands, as a kill there would, for whoever holds the folder next to
// carry on from the files. Once it has said no, it says no until the hold is renewed.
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

    // The recording has come to `stop` (Reached), and may make its next write.
    bool Pass(Stop stop);
    // Whether the next write may be made: the hold on the folder is still sure.
    bool MayGoOn();
    // `stillHeld` answers, before each write, whether the folder is still this launcher's;
    // without one, every write may go on. `owner` (the launcher's play road) takes it
    // off again as it goes, unless a later owner has set its own since.
    void GuardWith(const void* owner, std::function<bool()> stillHeld)
    {
        m_guardOwner = owner;
        m_stillHeld = std::move(stillHeld);
    }
    void DropGuard(const void* owner)
    {
        if (m_guardOwner == owner)
            GuardWith(nullptr, {});
    }
    // A renewed hold: writes may go on again.
    void Resume() { m_stopped = false; }
    // A write was refused since the last Resume.
    bool WritesStopped() const { return m_stopped; }

private:
    const void* m_guardOwner = nullptr;
    std::function<bool()> m_stillHeld;
    bool m_stopped = false;
};
