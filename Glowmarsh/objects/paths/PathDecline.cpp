/*
 * Builds the decline from its SlopeTables row and exposes that row's profile.
 */
#include "Glowmarsh/objects/paths/PathDecline.h"

#include "Glowmarsh/objects/paths/SlopeTables.h"

PathDecline::PathDecline() : SlopeTile(SlopeTables::Decline()) {}

const SlopeProfile& PathDecline::Profile()
{
    return *SlopeTables::Decline().profile;
}
