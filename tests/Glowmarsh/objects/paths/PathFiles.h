#pragma once
#include "support/InstallationFolder.h"

// The straight tile's models, the end cap, the gems and the beetle, every one of the
// content list, written by the demo's own shape code into a test's installation folder
// (the tiles read their box from the base's extents).
void WritePathModels(const InstallationFolder& folder);
// The rest of the road's models: the curve, T, crossroads, stub, broken entry and level
// end with the balloon, and every decoration of theirs, with the straight tile's models.
void WritePathNetworkModels(const InstallationFolder& folder);
// The breaking plank's scenery and plank, with the network's models.
void WritePlankModels(const InstallationFolder& folder);
// Every model of the sloping tiles, with the straight tile's models.
void WriteSlopeModels(const InstallationFolder& folder);
// The hero's blob shadow picture (black): true when written.
bool WriteShadowPicture(const InstallationFolder& folder);
