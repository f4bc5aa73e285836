/*
 * Cuts the shape bytes out of a mouth track's file image into a fixed array. LoadFile reads a
 * bounded part of the file and leaves all the slicing to Load.
 */
#include "Glowmarsh/objects/face/MouthShapeTrack.h"

#include <cstdio>
#include <vector>

#include "Platform/GameFile.h"

void MouthShapeTrack::Load(std::span<const uint8_t> file, bool shifted)
{
    m_length = 0;
    // The byte after the header up to the one before the last: the last byte read is
    // never stored.
    if (file.size() <= kHeaderBytes + 1)
        return;
    // A 40-byte file gives 40 - 32 - 1 = 7 frames, bytes 32 to 38.
    const size_t frames = file.size() - kHeaderBytes - 1;
    const size_t kept = frames < kCapacity ? frames : kCapacity;
    for (size_t i = 0; i < kept; ++i) {
        const uint8_t value = file[kHeaderBytes + i];
        // The sum wraps at 256: 250 is stored as 17.
        m_entries[i] = shifted ? static_cast<uint8_t>(value + kShift) : value;
    }
    m_length = static_cast<int32_t>(kept);
}

bool MouthShapeTrack::LoadFile(std::string_view gamePath, bool shifted)
{
    std::vector<uint8_t> bytes(kMostBytesRead);
    size_t read = 0;
    FILE* file = OpenGameFile(gamePath, "rb");
    if (file) {
        read = std::fread(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    bytes.resize(read);
    Load(bytes, shifted);
    return file != nullptr;
}
