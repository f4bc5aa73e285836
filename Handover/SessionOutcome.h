#pragma once
#include <cstdint>

// How a session ended, as GameFlow reports it. The launcher learns it from one empty
// marker file in Data\Profiles, written after everything else has been shut down.
enum class SessionOutcome : int8_t {
    None = 0,      // window closed, no request: no marker
    Victory = 1,   // vict.tmp: level won, story, credits or mission screen finished
    Loss = 2,      // lose.tmp: restart requested
    Quit = 3,      // quit.tmp: the player quit through the minimenu
    Tutorial = 4,  // tut.tmp: the player chose the tutorial
};

// The marker file of a result code, or nullptr for a code that has none.
const char* MarkerFileFor(int8_t result);

// Creates the empty marker of `result`. A file that cannot be made is skipped
// silently: there is nobody left to tell.
bool WriteMarkerFile(int8_t result);
