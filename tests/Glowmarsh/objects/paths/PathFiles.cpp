#include "PathFiles.h"

#include <filesystem>
#include <string>

#include "tools/mkc3d/PathShapes.h"

void WritePathModels(const InstallationFolder& folder)
{
    std::filesystem::create_directories(folder / "Data/Models/Cavern");
    const char* const names[] = {"PathBase1", "PathEndCap", "Gems_Cube", "Gems_Triangle", "Beetle",
                                 "PathStraightMixedLR_01", "PathStraightRockLR_01", "PathStalagmiteToSpikes_02"};
    for (const char* name : names)
        folder.Write(std::string("Data/Models/Cavern/") + name + ".c3d", WriteC3d(*PathShapes::Named(name)));
}
