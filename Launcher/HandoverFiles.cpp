/*
 * Finds and deletes the files handed between launcher and game, keeping no state, so each call
 * goes by the folder as it stands. One table drives both the marker search and the marker
 * deletion.
 */
#include "Launcher/HandoverFiles.h"

#include "Handover/SessionRequest.h"
#include "Handover/SessionResult.h"
#include "Platform/GameFile.h"

namespace handover_files {

namespace {

// The order here is the order PresentMarkers returns; an outcome missing from it would be neither
// found nor deleted.
constexpr SessionOutcome kMarkerOrder[] = {SessionOutcome::Victory, SessionOutcome::Loss, SessionOutcome::Quit,
                                           SessionOutcome::Tutorial};

const char* MarkerOf(SessionOutcome outcome)
{
    return MarkerFileFor(static_cast<int8_t>(outcome));
}

}  // namespace

std::vector<SessionOutcome> PresentMarkers()
{
    std::vector<SessionOutcome> present;
    for (SessionOutcome outcome : kMarkerOrder)
        if (GameFileExists(MarkerOf(outcome)))
            present.push_back(outcome);
    return present;
}

void RemoveMarkers()
{
    for (SessionOutcome outcome : kMarkerOrder)
        RemoveGameFile(MarkerOf(outcome));
}

void RemoveRequest()
{
    RemoveGameFile(SessionRequest::kFile);
    // Replacement files left by an unfinished write are separate from the request itself and need
    // their own removal.
    RemoveStaleReplacements(SessionRequest::kFile);
}

void RemoveResult()
{
    RemoveGameFile(SessionResult::kFile);
    RemoveStaleReplacements(SessionResult::kFile);  // a game killed while writing its result
}

void RemoveResultAndMarkers()
{
    RemoveResult();
    RemoveMarkers();
}

}  // namespace handover_files
