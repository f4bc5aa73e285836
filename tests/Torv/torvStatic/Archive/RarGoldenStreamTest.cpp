// Compressed streams assembled bit by bit from the format's rules (no encoder involved),
// with the text each must give.
#include "HandMadeArchive.h"
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/Rar20Unpacker.h"
#include "torvStatic/Archive/RarBitInput.h"
#include "support/TempFolder.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/RarWindow.h"
#include "torvStatic/Archive/rarfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using handmade::Bytes;

// 'X', a three-byte copy from five back (before the start: zeros), then the most recent
// distance again through the repeat-length table.
const std::string kBeforeStartStream =
    "00"
    "0000 0010 0010 0000 0000 0000 0000 0000 0000 0000"           // bit lengths: 1, 2 -> 2 bits,
    "0000 0000 0000 0000 0000 0000 0000 0000 0001"                //   18 -> 1 bit
    "0 1001101  10  0 1111111  0 0010011  11  0 0000001  11  0 0010100  10  0 0100001  10  0 0001111"
    "0  11  0 0  10 0";                                           // X, 270 + distance 4|0, 257 + length 1

// The tables of kBeforeStartStream; 'X', then 257 + length 1 before any match: the old
// distance it repeats was never set (0), so the copy reads the window's own places, zeros.
const std::string kNeverSetDistanceStream =
    kBeforeStartStream.substr(0, kBeforeStartStream.rfind("0  11  0 0  10 0")) + "0  10 0";

// "AB" and its copy, then the copy repeated: "AB" times `pairs` + 2.
std::string RepeatedPairs(size_t pairs)
{
    const std::string& tables = handmade::kRepeatsStream;
    std::string bits = tables.substr(0, tables.rfind("00 01 11 01 10 00")) + "00 01 11 01";
    for (size_t i = 0; i < pairs; ++i)
        bits += "10";
    return bits;
}

// What handmade::FarCopiesStream(repeats) gives.
std::string FarCopiesText(size_t repeats)
{
    std::string text;
    for (size_t at = 0; at < 17 + 2 * (repeats + 1); ++at)
        text += at < 17 ? "AB"[at % 2] : text[at - 17];
    return text;
}

std::string Repeated(const std::string& text, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += text;
    return out;
}

std::string ExtractedFrom(RarWindow& window, const Bytes& archive, const std::string& name)
{
    MemoryArchiveSource source(archive);
    RarArchiveReader reader(source, window);
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    const bool ok = reader.Extract(name, buffer, size);
    const std::string text = ok ? std::string(reinterpret_cast<char*>(buffer), size) : "(not extracted)";
    std::free(buffer);
    return text;
}

// The stream unpacked on its own, into an output of exactly its size (which it decodes
// straight into) or one with room to spare (which it decodes through the window).
std::string Unpacked(const Bytes& stream, size_t size, bool roomToSpare)
{
    MemoryArchiveSource source(stream);
    RarBitInput input;
    input.Start(source, 0, stream.size());
    RarWindow window;
    if (!window.Allocate())
        return "(no window)";
    Rar20Unpacker unpacker(window);
    std::vector<uint8_t> bytes(size + (roomToSpare ? 1 : 0));
    RarOutput output{bytes.data(), bytes.size(), 0};
    if (unpacker.Unpack(input, false, size, &output) != Rar20Unpacker::Result::Complete)
        return "(not unpacked)";
    return std::string(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(output.size));
}

struct Golden {
    const char* what;
    std::string bits;
    std::string text;
};

}  // namespace

TEST(RarGoldenStream, HandAssembledStreamsGiveTheirText)
{
    const Golden cases[] = {
        {"repeats and short copies", handmade::kRepeatsStream, "ABABABA"},
        {"audio mode", handmade::AudioStream(0), "HELLO"},
        {"copies from before the start", kBeforeStartStream, std::string("X\0\0\0\0X\0", 7)},
        {"a repeat of an old distance never set", kNeverSetDistanceStream, std::string("X\0\0\0", 4)},
        {"long repeats", RepeatedPairs(3000), Repeated("AB", 3002)},
        {"copies from far back up to the output's end", handmade::FarCopiesStream(200), FarCopiesText(200)},
        {"a copy from far back in a short output", handmade::FarCopiesStream(0), FarCopiesText(0)},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Unpacked(handmade::FromBits(c.bits), c.text.size(), false), c.text) << "straight into the output";
        EXPECT_EQ(Unpacked(handmade::FromBits(c.bits), c.text.size(), true), c.text) << "through the window";
        const Bytes archive = handmade::Archive({handmade::Packed("golden", handmade::FromBits(c.bits), c.text)});
        MemoryArchiveSource source(archive);
        RarArchiveReader reader(source);
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        ASSERT_TRUE(reader.Extract("golden", buffer, size));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), c.text);
        std::free(buffer);
    }
}

TEST(RarGoldenStream, ALongAudioStreamGivesAllItsBytesAlikeBothWays)
{
    // Long enough for runs of turns in blocks between adaptations, ending in one.
    const Bytes stream = handmade::FromBits(handmade::AudioStream(3000));
    const std::string straight = Unpacked(stream, 3005, false);
    ASSERT_EQ(straight.size(), 3005u);
    EXPECT_EQ(straight.substr(0, 5), "HELLO");
    EXPECT_EQ(Unpacked(stream, 3005, true), straight);
}

TEST(RarGoldenStream, SolidEntryDecodesWithTheTablesOfTheOneBefore)
{
    // The second entry brings no tables of its own: "BA" + copy + repeat with the first's.
    const Bytes second = handmade::FromBits("01 00 11 01 10");
    const Bytes archive = handmade::Archive(
        {handmade::Packed("one", handmade::FromBits(handmade::kRepeatsStream), "ABABABA"),
         handmade::Packed("two", second, "BABABA", 0x10)},
        0x08);
    MemoryArchiveSource source(archive);
    RarArchiveReader reader(source);
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    ASSERT_TRUE(reader.Extract("two", buffer, size));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), size), "BABABA");
    std::free(buffer);
}

TEST(RarGoldenStream, AWindowUsedBeforeReadsAsFreshToTheNextStream)
{
    // The first archive fills the whole window (and wraps); the second copies from before
    // its start, which must read zeros however the window was used before.
    const size_t pairs = RarWindow::kSize / 2;
    const std::string full = Repeated("AB", pairs + 2);
    const Bytes filling = handmade::Archive({handmade::Packed("full", handmade::FromBits(RepeatedPairs(pairs)), full)});
    const std::string zeros("X\0\0\0\0X\0", 7);
    const Bytes reading = handmade::Archive({handmade::Packed("zeros", handmade::FromBits(kBeforeStartStream), zeros)});

    RarWindow window;
    EXPECT_EQ(ExtractedFrom(window, filling, "full"), full);
    EXPECT_EQ(ExtractedFrom(window, reading, "zeros"), zeros);

    // The game's calls keep one window from call to call.
    TempFolder folder;
    const auto extract = [&](const std::string& file, const Bytes& archive, const std::string& name) {
        folder.Write(file, std::string(archive.begin(), archive.end()));
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        testing::internal::CaptureStderr();
        const int ok = ExtractArchiveFile(&buffer, &size, name.c_str(), (folder / file).string().c_str(), "");
        testing::internal::GetCapturedStderr();
        const std::string text = ok ? std::string(reinterpret_cast<char*>(buffer), size) : "(not extracted)";
        std::free(buffer);
        return text;
    };
    EXPECT_EQ(extract("full.ccf", filling, "full"), full);
    EXPECT_EQ(extract("zeros.ccf", reading, "zeros"), zeros);
}
