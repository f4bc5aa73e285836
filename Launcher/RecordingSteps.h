#pragma once
#include <string_view>

// The steps of recording a game's result besides the writes of the player file and the
// score log: the try, before anything is written, of whether the result and its claim
// could be removed once recorded, and those removals. They stand apart so that tests
// can make them fail (root's rights would never refuse them) and stop a recording at
// each of its points, as a kill or a power cut would. The launcher uses this class as
// it is; tests derive from it.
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
        ResultRemoved,    // the game's result is gone; only the journal is left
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
    // The recording has come to `stop`.
    virtual void Reached(Stop stop);
};
