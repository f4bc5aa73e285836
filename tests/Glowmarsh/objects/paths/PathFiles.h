#pragma once
#include "support/InstallationFolder.h"

// The cavern path models the tiles load, written by the demo's own shape code into a
// test's installation folder (the tiles read their box from the base's extents).
void WritePathModels(const InstallationFolder& folder);
// The rest of the road's models: the curve, T, crossroads, stub, broken entry and level
// end bases, a decoration of each, and the balloon.
void WritePathNetworkModels(const InstallationFolder& folder);
// The sloping tiles' bases and their first decorations, with the straight tile's models.
void WriteSlopeModels(const InstallationFolder& folder);
// The hero's blob shadow picture (black): true when written.
bool WriteShadowPicture(const InstallationFolder& folder);
