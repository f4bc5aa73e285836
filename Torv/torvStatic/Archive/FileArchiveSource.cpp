/*
 * Serves positional reads from a stdio file; each read seeks first, so none depends on where an
 * earlier call left the file.
 */
#include "torvStatic/Archive/FileArchiveSource.h"

#include "Platform/GameFile.h"

#include <limits>

FileArchiveSource::FileArchiveSource(std::string_view gamePath)
    : m_file(OpenGameFile(gamePath, "rb"))
{
}

FileArchiveSource::~FileArchiveSource()
{
    if (m_file)
        std::fclose(m_file);
}

size_t FileArchiveSource::ReadAt(uint64_t offset, uint8_t* destination, size_t size)
{
    // A larger offset would not survive the cast to the long that fseek takes.
    if (!m_file || offset > static_cast<uint64_t>(std::numeric_limits<long>::max()))
        return 0;
    if (std::fseek(m_file, static_cast<long>(offset), SEEK_SET) != 0)
        return 0;
    return std::fread(destination, 1, size, m_file);
}

uint64_t FileArchiveSource::Size()
{
    if (!m_file || std::fseek(m_file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(m_file);
    // ftell gives -1 on failure, which is reported as an empty archive.
    return end > 0 ? static_cast<uint64_t>(end) : 0;
}
