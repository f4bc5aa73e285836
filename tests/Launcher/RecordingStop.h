#pragma once
// A launcher stopped in the middle of recording a game's result, as a kill or a power
// cut would stop it there: the recording runs in a child process that ends at once at
// the chosen point, leaving the installation's files as they stand then.
#include "Launcher/RecordingSteps.h"
#include "support/ChildProcess.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <unistd.h>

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

inline constexpr int kStoppedThere = 42;  // the child's exit code at its stop
inline constexpr int kRanThrough = 43;    // the child never came to its stop

// The launcher's own steps, whose process ends at `stopAt` as if killed: no destructor
// runs and nothing is flushed or tidied that a kill would not.
class StoppingSteps : public RecordingSteps {
public:
    std::optional<Stop> stopAt;

    void Reached(Stop stop) override
    {
        if (stopAt == stop)
            ::_exit(kStoppedThere);
    }
};

// Runs `record` in a child process, with `steps` ending it at `stop`. False when it
// never came there (it ran through, or ended otherwise); a child that does not end
// within the hang bound fails the test, and is killed.
inline bool RecordAndStopAt(StoppingSteps& steps, RecordingSteps::Stop stop, const std::function<void()>& record)
{
    ChildProcess child;
    EXPECT_TRUE(child.Fork([&] {
        steps.stopAt = stop;
        record();
        return kRanThrough;
    }));
    const std::optional<int> status = child.WaitExit(HangBound::OneWaitMs());
    EXPECT_TRUE(status.has_value()) << "a recording to be stopped at " << StopName(stop)
                                    << " did not end within the hang bound";
    EXPECT_NE(status, -1) << "a recording to be stopped at " << StopName(stop) << " was ended by a signal";
    return status == kStoppedThere;
}

}  // namespace recording_stop
