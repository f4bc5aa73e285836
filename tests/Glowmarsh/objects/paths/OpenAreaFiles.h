#pragma once
#include "support/InstallationFolder.h"

// Every open-area model the pieces load, written by the demo's own shape code into a
// test's installation folder (the pieces read their boxes from the bases' extents).
void WriteOpenAreaModels(const InstallationFolder& folder);
