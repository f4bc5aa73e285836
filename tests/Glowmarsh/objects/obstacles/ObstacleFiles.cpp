/*
 * Prepares what the obstacle tests load: one function puts made models into a test's folder, and
 * the others build level text. HeroAt and StraightAt each return one record, which a test joins
 * with its own and passes to ObstacleLevel for the level settings around them. The fixtures write
 * the models first and load the level after.
 */
#include "ObstacleFiles.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/objects/MadeModels.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "Glowmarsh/objects/paths/PathFiles.h"
#include "tools/mkc3d/ObstacleShapes.h"

void WriteObstacleModels(const InstallationFolder& folder)
{
    WritePathModels(folder);
    WriteShadowPicture(folder);
    for (const std::string_view file : ObstacleContent::Files())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(ObstacleShapes::Named, file));
}

std::string ObstacleLevel(const std::string& records, int difficulty)
{
    return ObjectHarness::LevelText("    level_time = 300\n    difficulty = " + std::to_string(difficulty), records);
}

std::string HeroAt(float x, float y, float z, float heading)
{
    // The fixtures look the hero up by this fixed name.
    return "record Hero {\n    name = \"SuperWumpet\"\n    x = " + std::to_string(x) + "\n    y = " +
           std::to_string(y) + "\n    z = " + std::to_string(z) + "\n    heading = " + std::to_string(heading) +
           "\n}\n";
}

std::string StraightAt(const std::string& name, float z)
{
    return "record PathStraight {\n    name = \"" + name + "\"\n    z = " + std::to_string(z) + "\n}\n";
}
