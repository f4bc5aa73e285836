/*
 * Puts the scenery's model files where a level load will look for them and supplies the level text
 * that places a rock; the models have to be written before a level that uses them is loaded, as
 * the test fixtures do in SetUp.
 */
#include "SceneryFiles.h"

#include "Base/Content/SceneryContent.h"
#include "Glowmarsh/objects/MadeModels.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/PropShapes.h"
#include "tools/mkc3d/RockShapes.h"

void WriteSceneryModels(const InstallationFolder& folder)
{
    for (const std::string_view file : SceneryContent::RockFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(RockShapes::Named, file));
    for (const std::string_view file : SceneryContent::PropFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(PropShapes::Named, file));
}

std::string RockRecord(const std::string& className, const std::string& name, float x, float z, float heading,
                       const std::string& modelFile, int variant, int state)
{
    // std::to_string prints a float with six decimals, so 6.25 goes out as 6.250000. No y line is
    // written.
    return "record " + className + " {\n    name = \"" + name + "\"\n    x = " + std::to_string(x) +
           "\n    z = " + std::to_string(z) + "\n    heading = " + std::to_string(heading) + "\n    state = " +
           std::to_string(state) + "\n    model_file = \"" + modelFile + "\"\n    variant = " +
           std::to_string(variant) + "\n}\n";
}
