#pragma once
#include <string_view>

// The content lookups that found nothing, for the content check of the demo data: with
// GLOWMARSH_LOOKUP_LOG naming a file, each content file, movie or movie element the
// program asked for and did not find is appended to that file as one line,
// "<kind> <name>", each once a run. Without it nothing is kept: a player's run reports
// what is missing in its own ways (the level's box of missing files, the movie stage's
// lines), and the log only counts them all, those included.
class LookupLog {
public:
    LookupLog() = delete;

    static void Missed(std::string_view kind, std::string_view name);
};
