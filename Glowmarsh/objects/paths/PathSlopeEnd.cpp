/*
 * Takes the setup and profile of the ramp's top from one SlopeTables entry.
 */
#include "Glowmarsh/objects/paths/PathSlopeEnd.h"

#include "Glowmarsh/objects/paths/SlopeTables.h"

PathSlopeEnd::PathSlopeEnd() : SlopeTile(SlopeTables::SlopeEnd()) {}

const SlopeProfile& PathSlopeEnd::Profile()
{
    return *SlopeTables::SlopeEnd().profile;
}
