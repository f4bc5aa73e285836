#pragma once
// A launcher stopped in the middle of recording a game's result, as a kill or a power
// cut would stop it there, in the test's own process: at the chosen point its steps
// throw Stopped, which nothing of the launcher catches, and the test catches it where it
// started the launcher. Nothing the throw unwinds writes a file; the launcher's objects,
// destroyed then, let go of memory, descriptors and the folder's lock, as a kill lets
// them go. So the files stay as they stood at the stop, and no child process (a fork of
// a sanitized process, the costliest part of a stop) is needed to end there.
#include "Launcher/RecordingSteps.h"

#include <functional>
#include <optional>

namespace recording_stop {

using Stop = RecordingSteps::Stop;

// The stops of a recording, in their order (not those of keeping a result aside).
inline constexpr Stop kEveryStop[] = {Stop::Checked,      Stop::JournalWritten, Stop::ProgressWritten,
                                      Stop::ScoreAppended, Stop::WritesMarked,  Stop::ClaimRemoved,
                                      Stop::ResultRemoved};

inline const char* StopName(Stop stop)
{
    switch (stop) {
    case Stop::Checked: return "Checked";
    case Stop::JournalWritten: return "JournalWritten";
    case Stop::ProgressWritten: return "ProgressWritten";
    case Stop::ScoreAppended: return "ScoreAppended";
    case Stop::WritesMarked: return "WritesMarked";
    case Stop::ClaimRemoved: return "ClaimRemoved";
    case Stop::ResultRemoved: return "ResultRemoved";
    case Stop::CopyWritten: return "CopyWritten";
    case Stop::KeptResultRemoved: return "KeptResultRemoved";
    case Stop::KeptClaimRemoved: return "KeptClaimRemoved";
    case Stop::KeptJournalRemoved: return "KeptJournalRemoved";
    }
    return "?";
}

// Thrown at a launcher's stop, caught where the test started it.
struct Stopped {};

// Runs `run`; whether a launcher in it came to its stop (and ended there).
inline bool EndsAtItsStop(const std::function<void()>& run)
{
    try {
        run();
    } catch (const Stopped&) {
        return true;
    }
    return false;
}

// The launcher's own steps, ended at `stopAt` as if killed. Once: the launchers started
// after it over what it left run through.
class StoppingSteps : public RecordingSteps {
public:
    std::optional<Stop> stopAt;

    void Reached(Stop stop) override
    {
        if (stopAt != stop)
            return;
        stopAt.reset();
        throw Stopped{};
    }
};

// Runs `record`, with `steps` ending its launcher at `stop`. False when it never came
// there (it ran through). A launcher that outlives `record` (a test's play road) is the
// caller's to destroy at once, as the kill ends it.
inline bool RecordAndStopAt(StoppingSteps& steps, Stop stop, const std::function<void()>& record)
{
    steps.stopAt = stop;
    const bool stopped = EndsAtItsStop(record);
    steps.stopAt.reset();
    return stopped;
}

}  // namespace recording_stop
