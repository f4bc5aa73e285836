/*
 * Reads a whole content file into a vector, trying the disk first and falling back on the archive
 * entry of the same name.
 */
#include "torvStatic/Archive/ContentFile.h"

#include "Platform/GameFile.h"
#include "torvStatic/Archive/rarfile.h"

#include <cstdlib>
#include <string>

bool ContentFile::Load(std::string_view gamePath, std::string_view archivePath, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (gamePath.empty())
        return false;
    return ReadGameFile(gamePath, bytes) || LoadArchived(gamePath, archivePath, bytes);
}

bool ContentFile::LoadArchived(std::string_view gamePath, std::string_view archivePath, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (gamePath.empty())
        return false;
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    // A string_view need not end in a zero byte, and the extractor takes C strings.
    const std::string name(gamePath);
    const std::string archive(archivePath);
    if (!ExtractArchiveFile(&buffer, &size, name.c_str(), archive.c_str(), ""))
        return false;
    bytes.assign(buffer, buffer + size);
    // The vector holds its own copy by now, so the extractor's buffer is released here.
    std::free(buffer);
    return true;
}
