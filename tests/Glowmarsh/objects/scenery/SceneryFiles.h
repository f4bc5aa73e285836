#pragma once
#include <string>

#include "support/InstallationFolder.h"

// Every model of the scenery's content list, written by the demo's own shape code into
// a test's installation folder.
void WriteSceneryModels(const InstallationFolder& folder);

// A rock record of the class named, at (x, 0, z), with its model file and variant.
std::string RockRecord(const std::string& className, const std::string& name, float x, float z, float heading,
                       const std::string& modelFile, int variant, int state = 0);
