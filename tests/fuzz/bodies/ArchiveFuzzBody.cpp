// The archive: the bytes as Data.ccf, listed from memory, and a few of its entries (by
// their real and their plain names, and one name it does not hold) extracted from memory
// and, as the game does, from the file by name; what both ways extract whole must be the
// same bytes. The readers from memory share a window made for this input; the game's
// calls keep theirs from input to input, so a window that carried anything over from one
// extraction to the next shows as a difference.
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/RarWindow.h"
#include "torvStatic/Archive/rarfile.h"

#include <algorithm>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

void FuzzArchive(std::span<const uint8_t> bytes)
{
    FuzzFolder::Put("Data.ccf", bytes);
    MemoryArchiveSource source(bytes);
    std::vector<RarEntryInfo> entries;
    RarArchiveReader(source).List(entries);
    std::vector<std::string> names = {"not in the archive"};
    for (size_t i = 0; i < entries.size() && names.size() < 4; ++i) {
        names.push_back(entries[i].name);
        if (entries[i].plainName != entries[i].name)  // a wide name: found by either
            names.push_back(entries[i].plainName);
    }
    RarWindow window;
    for (const std::string& name : names) {
        RarArchiveReader reader(source, window);
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        const bool fromMemory = reader.Extract(name, buffer, size);
        if (fromMemory && size > 0)
            static_cast<void>(buffer[size - 1]);  // the whole buffer is ours
        uint8_t* fileBuffer = nullptr;
        uint32_t fileSize = 0;
        if (ExtractArchiveFile(&fileBuffer, &fileSize, name.c_str(), ".\\Data.ccf", "") == 1 && fromMemory)
            RequireFuzz(fileSize == size && std::equal(fileBuffer, fileBuffer + fileSize, buffer),
                        "the file and memory extract apart");
        std::free(fileBuffer);
        std::free(buffer);
    }
}
