#pragma once
#include <string>

#include "support/InstallationFolder.h"

// Every model of the obstacles' content list, written by the demo's own shape code into
// a test's installation folder, with the straight tile's models and the shadow picture
// the fire path and the spikes tile stand on.
void WriteObstacleModels(const InstallationFolder& folder);

// A level text of the records given, at difficulty `difficulty`.
std::string ObstacleLevel(const std::string& records, int difficulty = 1);
// A hero record standing at (x, y, z) facing `heading`.
std::string HeroAt(float x, float y, float z, float heading = 180.0f);
// A straight tile at z (x 0, y 0).
std::string StraightAt(const std::string& name, float z);
