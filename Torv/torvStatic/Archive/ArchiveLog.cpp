/*
 * Writes a text log through one state shared by the whole process. OpenOnce must come first: it
 * empties the file, writes the heading and starts the stopwatch, and until it has succeeded Write
 * does nothing. Each message opens the file, appends and closes it again, so no handle is held
 * between calls.
 */
#include "torvStatic/Archive/ArchiveLog.h"

#include "Platform/GameFile.h"
#include "torvStatic/Runtime/Stopwatch.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kLogPath = "C:\\temp\\debug_rar.txt";
constexpr const char* kSourceName = "\\torv\\torvStatic\\Archive\\rarfile";

struct LogState {
    bool opened = false;
    bool enabled = false;
    Stopwatch sinceCreation;
};

LogState& State()
{
    static LogState state;
    return state;
}

}  // namespace

void ArchiveLog::OpenOnce()
{
    LogState& state = State();
    if (state.opened)
        return;
    // Set before the file is opened, so a failed attempt is not repeated and the log stays off
    // until Reset.
    state.opened = true;
    std::FILE* file = OpenGameFile(kLogPath, "w");
    if (!file)
        return;
    state.enabled = true;
    state.sinceCreation.Start();
    std::fprintf(file, "Debug log of Marlix's archive reader\n");
    std::fprintf(file, "~^~~~~~~~~~~~~~~~~~~~~~~~~~~~~^~\n");
    std::fprintf(file, "(executable compiled on %s at %s)\n", __DATE__, __TIME__);
    std::fprintf(file, "\n");
    std::fclose(file);
}

void ArchiveLog::Write(unsigned line, std::string_view message)
{
    LogState& state = State();
    if (!state.enabled)
        return;
    std::FILE* file = OpenGameFile(kLogPath, "at");
    if (!file)
        return;
    const auto elapsedMs = static_cast<unsigned>(state.sinceCreation.ElapsedMs());
    // A string_view need not end in a null character, which %s relies on.
    const std::string text(message);
    std::fprintf(file, " %8u ms (line %u in %s):\n              - %s\n", elapsedMs, line, kSourceName,
                 text.c_str());
    std::fclose(file);
}

void ArchiveLog::Reset()
{
    // The next OpenOnce starts the file afresh.
    State() = LogState{};
}
