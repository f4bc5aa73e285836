#pragma once
#include "support/InstallationFolder.h"

// The cavern path models the tiles load, written by the demo's own shape code into a
// test's installation folder (the tiles read their box from the base's extents).
void WritePathModels(const InstallationFolder& folder);
