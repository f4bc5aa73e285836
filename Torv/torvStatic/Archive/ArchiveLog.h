#pragma once
#include <string_view>

// The archive reader's debug log, "C:\temp\debug_rar.txt" (the system temp folder on
// this host). The first extraction of a run creates it with a banner; when it cannot
// be created, nothing is logged for the rest of the run. Every line is stamped with
// the milliseconds since the log was created (on the program's timer clock).
class ArchiveLog {
public:
    ArchiveLog() = delete;

    // Creates the log on the first call of the run; later calls do nothing.
    static void OpenOnce();
    // Appends one stamped line when logging is on; line is the source line that logs.
    static void Write(unsigned line, std::string_view message);

protected:
    // Forgets the first call, so that the next OpenOnce starts a new log. A run has
    // one log; tests that want one each reach this through a subclass.
    static void Reset();
};
