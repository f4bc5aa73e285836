#pragma once
#include "Handover/SessionOutcome.h"

#include <vector>

// What the launcher does with the hand-over files in Data\Profiles: the game's result
// score.tmp, the empty marker of how the game ended, and the request temp.tmp.
namespace handover_files {

// The markers present now, in the order the launcher looks at them: victory, loss,
// quit, tutorial.
std::vector<SessionOutcome> PresentMarkers();
// Deletes the four markers.
void RemoveMarkers();
// Deletes the request temp.tmp, which a game started later would otherwise play.
void RemoveRequest();
// Deletes score.tmp: what the launcher has read, or what a game or launcher that was
// killed left behind, which must never be taken for the result of the next game. The
// halves of result writes cut short by a kill go too.
void RemoveResult();
// Deletes score.tmp and the four markers.
void RemoveResultAndMarkers();

}  // namespace handover_files
