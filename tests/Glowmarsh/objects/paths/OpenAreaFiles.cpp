/*
 * Fills a test's Data/Models/Cavern directory with one generated .c3d model for each name in the
 * open-area list.
 */
#include "OpenAreaFiles.h"

#include <filesystem>
#include <string>
#include <string_view>

#include "Base/Content/PathContent.h"
#include "Glowmarsh/objects/MadeModels.h"
#include "tools/mkc3d/OpenAreaShapes.h"

void WriteOpenAreaModels(const InstallationFolder& folder)
{
    std::filesystem::create_directories(folder / "Data/Models/Cavern");
    // The same name selects the shape and names the file, so the two cannot drift apart.
    for (const std::string_view file : PathContent::OpenAreaFiles())
        folder.Write("Data/Models/Cavern/" + std::string(file) + ".c3d", MadeModel(OpenAreaShapes::Named, file));
}
