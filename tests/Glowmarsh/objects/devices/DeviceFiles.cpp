#include "DeviceFiles.h"

#include <filesystem>
#include <string>

#include "../creatures/CreatureFiles.h"
#include "Base/Content/DeviceContent.h"
#include "support/InstallationFolder.h"
#include "tools/mkc3d/DeviceShapes.h"

void WriteDeviceModels(const InstallationFolder& folder)
{
    std::filesystem::create_directories(folder / "Data/Models/Cavern");
    const char* const names[] = {
        "Prison_1Man_01_S_Base.C3D", "Prison_1Man_01_A_Spike.C3D", "Prison_1Man_01_A_Gate.c3d",
        "Prison_1Man_02_S_Base.c3d", "Prison_1Man_02_A_Spike.c3d", "Prison_1Man_02_A_Gate.c3d",
        "Prison_3Man_01_S_Base.c3d", "Prison_3Man_01_A_Crush.c3d", "Prison_3Man_01_A_Gate.c3d",
        "Prison_3man_02_S_Base.c3d", "Prison_3Man_02_A_Spike.c3d", "Prison_3Man_02_A_Gate.c3d",
        "Prison_3man_02_S_Spinner.c3d", "Prison_Main_ST.c3d", "Prison_Main_Gate_ST.c3d",
        "Switch_01_ST.c3d", "Switch_01_A.c3d", "Switch_Lever_ST_01.c3d", "Switch_Lever_AN_01.c3d",
        "Switch_Lever_ST_02.c3d", "Switch_Lever_AN_02.c3d"};
    for (const std::string file : names) {
        const std::string model = file.substr(0, file.find('.'));
        folder.Write("Data/Models/Cavern/" + file, WriteC3d(*DeviceShapes::Named(model)));
    }
    for (const std::string_view file : DeviceContent::DeviceFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", WriteC3d(*DeviceShapes::Named(file)));
    CreatureFiles::WriteModels(folder);
}
