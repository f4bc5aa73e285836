// The archive: the bytes as Data.ccf, listed, and a few of its entries extracted (and one
// name it does not hold).
#include "fuzz/FuzzBodies.h"
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

void FuzzArchive(std::span<const uint8_t> bytes)
{
    MemoryArchiveSource source(bytes);
    std::vector<RarEntryInfo> entries;
    RarArchiveReader(source).List(entries);
    std::vector<std::string> names = {"not in the archive"};
    for (size_t i = 0; i < entries.size() && names.size() < 4; ++i)
        names.push_back(entries[i].name);
    for (const std::string& name : names) {
        RarArchiveReader reader(source);
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        if (reader.Extract(name, buffer, size) && size > 0)
            static_cast<void>(buffer[size - 1]);  // the whole buffer is ours
        std::free(buffer);
    }
}
