/*
 * Fills a test's installation folder with cavern models, each built by name from a content list,
 * and a shadow picture. The model writers build on each other: the plank's runs the network's, and
 * the network's and the slopes' each run the straight tile's.
 */
#include "PathFiles.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/objects/MadeModels.h"
#include "Torv/torvStatic/View/GlTestWindow.h"
#include "tools/mkc3d/PathNetworkShapes.h"
#include "tools/mkc3d/PathShapes.h"
#include "tools/mkc3d/PlankShapes.h"
#include "tools/mkc3d/SlopeShapes.h"

void WritePathModels(const InstallationFolder& folder)
{
    // Makes missing parents too and accepts an existing folder; the other model writers rely on
    // this call for theirs.
    std::filesystem::create_directories(folder / "Data/Models/Cavern");
    for (const std::string_view file : PathContent::StraightFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(PathShapes::Named, file));
}

void WritePathNetworkModels(const InstallationFolder& folder)
{
    WritePathModels(folder);
    for (const std::string_view file : PathContent::NetworkFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(PathNetworkShapes::Named, file));
}

void WritePlankModels(const InstallationFolder& folder)
{
    WritePathNetworkModels(folder);
    for (const std::string_view file : PathContent::PlankFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(PlankShapes::Named, file));
}

void WriteSlopeModels(const InstallationFolder& folder)
{
    // Brings no network models, so a level mixing slopes with curves needs both writers.
    WritePathModels(folder);
    for (const std::string_view file : PathContent::SlopeFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(SlopeShapes::Named, file));
}

bool WriteShadowPicture(const InstallationFolder& folder)
{
    // Failure here throws; false comes from WritePng alone. The picture's 8 x 8 pixels take 192
    // zero bytes, three per pixel.
    std::filesystem::create_directories(folder / "Data/Images");
    const RgbImage black{8, 8, std::vector<uint8_t>(8 * 8 * 3, 0)};
    return WritePng((folder / "Data/Images/WumpetShadow.png").string(), black);
}
