#include "Platform/LookupLog.h"

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

void LookupLog::Missed(std::string_view kind, std::string_view name)
{
    // Asked at each miss (misses are few): the log is whatever the variable names now.
    const char* path = std::getenv("GLOWMARSH_LOOKUP_LOG");
    if (!path || !*path)
        return;
    static std::set<std::string> written;  // "<log>\n<line>", once each
    const std::string line = std::string(kind) + " " + std::string(name);
    if (!written.insert(std::string(path) + "\n" + line).second)
        return;
    // Opened for each line: the lines stay on disk whichever way the run ends.
    if (std::FILE* out = std::fopen(path, "a")) {
        std::fprintf(out, "%s\n", line.c_str());
        std::fclose(out);
    }
}
