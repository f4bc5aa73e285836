/*
 * Takes the ramp run's setup and profile from one SlopeTables entry.
 */
#include "Glowmarsh/objects/paths/PathSlope.h"

#include "Glowmarsh/objects/paths/SlopeTables.h"

PathSlope::PathSlope() : SlopeTile(SlopeTables::Slope()) {}

const SlopeProfile& PathSlope::Profile()
{
    return *SlopeTables::Slope().profile;
}
