// The chunk walk that stands between a file and DevIL's PNG reader.
#include "PngTestBytes.h"
#include "torvStatic/Textures/PngStructure.h"

#include <gtest/gtest.h>

using pngbytes::Bytes;
using pngbytes::Chunk;
using pngbytes::Join;

// Builds a sound PNG from hand-made chunks, derives damaged and unusual variants from it, and runs
// each one through both PngStructure checks. The table gives the verdict expected of IsComplete,
// while the one for HasSignature is worked out from the bytes, so a file can pass the signature
// check and still be refused as incomplete.
TEST(PngStructure, TakesWholeFilesAndRefusesDamagedOnes)
{
    const Bytes whole = pngbytes::Whole();
    const Bytes header = Join({pngbytes::kSignature, pngbytes::Header(16, 16)});
    const Bytes data = Chunk("IDAT", pngbytes::ImageData(16, 16));
    const Bytes end = Chunk("IEND", {});
    auto cut = [&whole](size_t size) { return Bytes(whole.begin(), whole.begin() + static_cast<long>(size)); };
    Bytes hugeLength = whole;
    hugeLength[33] = 0x80;  // the IDAT length above 2^31 - 1
    Bytes secondHeader = Join({header, pngbytes::Header(16, 16), data, end});
    Bytes shortHeader = whole;
    // Byte 11 is the low byte of the IHDR length, after 8 signature bytes and three higher length
    // bytes: 13 becomes 12 while the chunk's data and CRC stay as they were.
    shortHeader[11] = 12;
    struct Case {
        const char* what;
        Bytes bytes;
        bool complete;
    } const cases[] = {
        {"whole", whole, true},
        {"split image data and a text chunk", Join({header, Chunk("tEXt", {'a', 0, 'b'}), Chunk("IDAT", {}), data, end}), true},
        {"bytes after IEND", Join({whole, Bytes(20, 0xAB)}), true},
        {"131 bytes, IDAT running past the end", pngbytes::kRunsPastTheEnd, false},
        {"nothing", {}, false},
        {"cut inside the signature", cut(5), false},
        {"cut inside IHDR", cut(20), false},
        {"cut inside IDAT", cut(whole.size() - 20), false},
        {"cut inside IEND", cut(whole.size() - 1), false},
        {"no IEND", Join({header, data}), false},
        {"no image data", Join({header, Chunk("IDAT", {}), end}), false},
        {"IDAT length above 2^31 - 1", hugeLength, false},
        {"IHDR not first", Join({pngbytes::kSignature, Chunk("tEXt", {'a', 0}), pngbytes::Header(16, 16), data, end}), false},
        {"a second IHDR", secondHeader, false},
        {"IHDR of 12 bytes", shortHeader, false},
        {"no signature", Bytes(whole.begin() + 8, whole.end()), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PngStructure::IsComplete(c.bytes), c.complete);
        // The size test comes first so that the empty case is never indexed. With the signature
        // cut off, the bytes open with the IHDR length, so byte 1 is 0.
        EXPECT_EQ(PngStructure::HasSignature(c.bytes), c.bytes.size() >= 8 && c.bytes[1] == 'P');
    }
}
