/*
 * Builds the paths of a level's two pictures and copies each over its fixed target, independently
 * of the other.
 */
#include "Launcher/PreviewImages.h"

#include "Platform/GameFile.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace preview_images {

std::string SourceOf(std::string_view sessionFile, int number)
{
    std::string path = "Data\\Levels\\" + std::string(sessionFile);
    // The last four characters go, whatever they are: "Level01.map" becomes "Level01". The minimum
    // keeps a shorter name from eating into the folder prefix.
    path.resize(path.size() - std::min<size_t>(4, sessionFile.size()));  // the extension
    const size_t folderEnd = path.find_last_of("\\/") + 1;
    return path.substr(0, folderEnd) + "Images\\" + path.substr(folderEnd) + "_" + std::to_string(number) + ".png";
}

int CopyFor(std::string_view sessionFile)
{
    int replaced = 0;
    for (int number = 1; number <= 2; ++number) {
        const char* target = kTargets[number - 1];
        std::vector<uint8_t> bytes;
        if (!ReadGameFile(SourceOf(sessionFile, number), bytes) || bytes.empty() || !GameFileExists(target))
            continue;
        if (ReplaceGameFile(target, bytes))
            ++replaced;
    }
    return replaced;
}

}  // namespace preview_images
