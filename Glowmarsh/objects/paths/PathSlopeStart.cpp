/*
 * Takes the setup and profile of the ramp's foot from one SlopeTables entry.
 */
#include "Glowmarsh/objects/paths/PathSlopeStart.h"

#include "Glowmarsh/objects/paths/SlopeTables.h"

PathSlopeStart::PathSlopeStart() : SlopeTile(SlopeTables::SlopeStart()) {}

const SlopeProfile& PathSlopeStart::Profile()
{
    return *SlopeTables::SlopeStart().profile;
}
