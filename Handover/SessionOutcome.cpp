/*
 * Maps a session's result code to a marker path and creates that file with no content, since its
 * name alone carries the outcome.
 */
#include "Handover/SessionOutcome.h"

#include "Platform/GameFile.h"

#include <cstdio>

const char* MarkerFileFor(int8_t result)
{
    // The enum has a fixed underlying type, so casting an unlisted code such as 9 is well defined
    // and reaches the final return.
    switch (static_cast<SessionOutcome>(result)) {
    case SessionOutcome::Victory:
        return "Data\\Profiles\\vict.tmp";
    case SessionOutcome::Loss:
        return "Data\\Profiles\\lose.tmp";
    case SessionOutcome::Quit:
        return "Data\\Profiles\\quit.tmp";
    case SessionOutcome::Tutorial:
        return "Data\\Profiles\\tut.tmp";
    case SessionOutcome::None:
        return nullptr;
    }
    return nullptr;  // any other code has no marker
}

bool WriteMarkerFile(int8_t result)
{
    const char* marker = MarkerFileFor(result);
    if (!marker)
        return false;
    FILE* file = OpenGameFile(marker, "wb");
    if (!file)
        return false;
    return std::fclose(file) == 0;
}
