/*
 * Builds a mouth track file in memory, so its size is the number of frames plus 33 bytes.
 */
#include "tools/mkphn/PhnWriter.h"

#include <algorithm>

std::vector<uint8_t> PhnWriter::Write(std::span<const uint8_t> frames)
{
    std::vector<uint8_t> bytes(kHeaderBytes, 0);
    std::copy(kHeaderText.begin(), kHeaderText.end(), bytes.begin());
    bytes.insert(bytes.end(), frames.begin(), frames.end());
    bytes.push_back(0);  // read by the game, never shown
    return bytes;
}
