/*
 * Makes each model from its named shape and writes it where the game loads it, then adds the
 * creature models to the same folder.
 */
#include "DeviceFiles.h"

#include <filesystem>
#include <string>

#include "../creatures/CreatureFiles.h"
#include "Base/Content/DeviceContent.h"
#include "Glowmarsh/objects/MadeModels.h"
#include "support/InstallationFolder.h"
#include "tools/mkc3d/DeviceShapes.h"

void WriteDeviceModels(const InstallationFolder& folder)
{
    std::filesystem::create_directories(folder / "Data/Models/Cavern");
    // Cage names already carry their extension, so the stem picks the shape; device names are the
    // shape names and gain ".c3d".
    for (const std::string_view file : DeviceContent::CageFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file), MadeModel(DeviceShapes::Named, DeviceContent::Stem(file)));
    for (const std::string_view file : DeviceContent::DeviceFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(DeviceShapes::Named, file));
    CreatureFiles::WriteModels(folder);
}
