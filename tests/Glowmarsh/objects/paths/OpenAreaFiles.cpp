#include "OpenAreaFiles.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "tools/mkc3d/OpenAreaShapes.h"

namespace {

std::string Numbered(const char* prefix, int n)
{
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", n);
    return prefix + std::string(digits);
}

void Write(const InstallationFolder& folder, const std::string& name)
{
    folder.Write("Data/Models/Cavern/" + name + ".c3d", WriteC3d(*OpenAreaShapes::Named(name)));
}

}  // namespace

void WriteOpenAreaModels(const InstallationFolder& folder)
{
    std::filesystem::create_directories(folder / "Data/Models/Cavern");
    for (const char* name : {"OAP_Cap", "OAP_Entry_Base", "OAP_Edging_Base"})
        Write(folder, name);
    for (int n = 1; n <= 12; ++n)
        Write(folder, Numbered("OAP_Main_", n));
    for (int n = 1; n <= 6; ++n)
        Write(folder, Numbered("OAP_Entry_", n));
    for (int n = 1; n <= 4; ++n)
        for (const char* prefix : {"OAP_Curve_Base_", "OAP_Widen_Base_", "OAP_Widen_", "OAP_Edging_"})
            Write(folder, Numbered(prefix, n));
    for (int n = 1; n <= 3; ++n)
        Write(folder, Numbered("OAP_Curve_", n));
}
