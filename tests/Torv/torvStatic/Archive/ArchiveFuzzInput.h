#pragma once
// What the fuzz target does with one input, shared with the test that replays the
// fuzzer's corpus: take the bytes as an archive, list it, and extract a few of its
// entries (and one name it does not hold). Nothing here may crash, hang or read out
// of bounds, whatever the bytes.
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"

#include <cstdlib>
#include <span>
#include <string>
#include <vector>

inline void ExerciseArchiveReader(std::span<const uint8_t> bytes)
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
