// The content makers' command line: build an archive from a folder, list it, extract
// entries to files and to standard output; and the demo Data.ccf the build lays out.
#include "BuildPaths.h"
#include "Torv/torvStatic/Archive/HandMadeArchive.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunTool(const std::string& arguments, const std::filesystem::path& output)
{
    const std::string command = std::string("'") + CCFTOOL_PATH + "' " + arguments + " > '" + output.string() + "' 2>&1";
    return std::system(command.c_str());
}

// A small 16-bit stereo WAV, so that the build takes its audio road.
std::string Wav()
{
    std::string samples;
    for (int i = 0; i < 4000; ++i) {
        const auto value = static_cast<int16_t>(std::sin(i * 0.03) * 12000);
        for (int channel = 0; channel < 2; ++channel) {
            samples += static_cast<char>(value & 0xFF);
            samples += static_cast<char>((value >> 8) & 0xFF);
        }
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + static_cast<uint32_t>(samples.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2)
        + u32(22050) + u32(22050 * 4) + u16(4) + u16(16) + "data" + u32(static_cast<uint32_t>(samples.size()))
        + samples;
}

}  // namespace

TEST(CcfTool, BuildsListsAndExtracts)
{
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "<TORVFLASH> line " + std::to_string(i % 37) + " of the movie\n";
    folder.Write("content/Data/UI/Common/Title.tfm", text);
    folder.Write("content/Data/Sounds/tone.wav", Wav());
    folder.Write("content/Data/empty.txt", "");
    const std::filesystem::path archive = folder / "Data.ccf";
    const std::filesystem::path log = folder / "out.txt";

    for (const char* mode : {"", "--solid ", "--store "}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(RunTool(std::string("build ") + mode + "'" + archive.string() + "' '" + (folder / "content").string() + "'",
                      log),
                  0)
            << ReadFile(log);
        ASSERT_EQ(RunTool("list '" + archive.string() + "'", log), 0);
        const std::string listing = ReadFile(log);
        for (const char* name : {"Data\\UI\\Common\\Title.tfm", "Data\\Sounds\\tone.wav", "Data\\empty.txt"})
            EXPECT_NE(listing.find(name), std::string::npos) << listing;

        ASSERT_EQ(RunTool("extract '" + archive.string() + "' data/ui/common/title.tfm '" + (folder / "title").string() + "'",
                      log),
                  0);
        EXPECT_EQ(ReadFile(folder / "title"), text);
        ASSERT_EQ(RunTool("extract '" + archive.string() + "' Data\\\\Sounds\\\\tone.wav", folder / "tone"), 0);
        EXPECT_EQ(ReadFile(folder / "tone"), Wav());
    }
    EXPECT_NE(RunTool("extract '" + archive.string() + "' Data/none.txt", log), 0);
    EXPECT_NE(RunTool("list '" + (folder / "none.ccf").string() + "'", log), 0);
    EXPECT_NE(RunTool("frobnicate", log), 0);
}

// An entry the reader cannot give back is named with the reason: the header's flags,
// compression version or method, which the archive is patched to show (an encrypted
// entry's data is scrambled as a password would have left it); a name the archive does
// not hold is said as such.
TEST(CcfTool, ExtractSaysWhyAnEntryIsRefused)
{
    struct Case {
        const char* what;
        size_t headerOffset;  // from the start of the entry's header
        uint8_t value;
        bool orInto;
        const char* said;
    };
    const Case cases[] = {
        {"encrypted", 3, 0x04, true, "refuses \"Data\\note.txt\": it is encrypted"},
        {"older version", 24, 10, false,
         "refuses \"Data\\note.txt\": it was packed by compression version 1.0, and the game reads 1.3 to 2.0"},
        {"unknown method", 25, 0x39, false, "refuses \"Data\\note.txt\": its packing method 0x39 is unknown"},
        {"intact", 0, 0, true, nullptr},
    };
    constexpr size_t kHeaderBeforeName = 32;  // the fixed fields of an entry's header
    TempFolder folder;
    folder.Write("content/Data/note.txt", "A note the archive keeps as it is, stored.\n");
    const std::filesystem::path archive = folder / "Data.ccf", log = folder / "out.txt";
    ASSERT_EQ(RunTool("build --store '" + archive.string() + "' '" + (folder / "content").string() + "'", log), 0);
    const std::string built = ReadFile(archive);
    const size_t name = built.find("Data\\note.txt");
    ASSERT_NE(name, std::string::npos);
    ASSERT_GE(name, kHeaderBeforeName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = built;
        char& field = bytes[name - kHeaderBeforeName + c.headerOffset];
        field = static_cast<char>(c.orInto ? (static_cast<uint8_t>(field) | c.value) : c.value);
        if (c.orInto && c.value == 0x04)
            bytes[name + std::string("Data\\note.txt").size()] ^= 0x5A;  // the data, as a password scrambles it
        const std::filesystem::path patched = folder / (std::string(c.what) + ".ccf");
        std::ofstream(patched, std::ios::binary) << bytes;
        const int status = RunTool("extract '" + patched.string() + "' data/note.txt '" + (folder / "note").string() + "'", log);
        if (!c.said) {
            EXPECT_EQ(status, 0) << ReadFile(log);
            continue;
        }
        EXPECT_NE(status, 0);
        EXPECT_NE(ReadFile(log).find(c.said), std::string::npos) << ReadFile(log);
    }
    EXPECT_NE(RunTool("extract '" + archive.string() + "' Data/none.txt", log), 0);
    EXPECT_NE(ReadFile(log).find("has no entry \"Data/none.txt\""), std::string::npos) << ReadFile(log);
}

// Names beyond ASCII: a file packed by the tool and an entry stored as another RAR
// program stores it (the plain name in its code page, then the encoded wide name) are
// listed by their real names in UTF-8 and extracted by them.
TEST(CcfTool, ListsAndExtractsUnicodeNames)
{
    TempFolder folder;
    const std::string packed = "Data/Gr\xC3\xBC\xC3\x9F" "e.txt";
    folder.Write("content/" + packed, "packed by the tool");
    const std::filesystem::path built = folder / "built.ccf", log = folder / "out.txt";
    ASSERT_EQ(RunTool("build '" + built.string() + "' '" + (folder / "content").string() + "'", log), 0) << ReadFile(log);

    // "日本.txt" as "??.txt", a zero byte, then high byte 0, two units of two bytes and a copy of ".txt".
    const std::string field("??.txt\0\x00\xAC\xE5\x65\x2C\x67\x02", 14);
    handmade::Entry entry = handmade::Stored(field, "stored elsewhere");
    entry.flags |= 0x200;
    const handmade::Bytes other = handmade::Archive({entry});
    folder.Write("other.ccf", std::string(other.begin(), other.end()));

    struct Case {
        std::filesystem::path archive;
        const char* listed;
        const char* request;
        const char* content;
    } const cases[] = {
        {built, "Data\\Gr\xC3\xBC\xC3\x9F" "e.txt", "data/gr\xC3\xBC\xC3\x9F" "e.TXT", "packed by the tool"},
        {folder / "other.ccf", "\xE6\x97\xA5\xE6\x9C\xAC.txt", "\xE6\x97\xA5\xE6\x9C\xAC.TXT", "stored elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed);
        ASSERT_EQ(RunTool("list '" + c.archive.string() + "'", log), 0);
        EXPECT_NE(ReadFile(log).find(std::string(" ") + c.listed + "\n"), std::string::npos) << ReadFile(log);
        ASSERT_EQ(RunTool("extract '" + c.archive.string() + "' '" + c.request + "' '" + (folder / "x").string() + "'", log),
                  0)
            << ReadFile(log);
        EXPECT_EQ(ReadFile(folder / "x"), c.content);
    }
}

TEST(CcfTool, DemoArchiveHoldsTheDemoContent)
{
    TempFolder folder;
    const std::string archive = GLOWMARSH_INSTALL_DIR "/Data.ccf";
    ASSERT_EQ(RunTool("extract '" + archive + "' Data\\\\ReadMe.txt '" + (folder / "readme").string() + "'", folder / "log"),
              0);
    EXPECT_EQ(ReadFile(folder / "readme"), ReadFile(GLOWMARSH_SOURCE_DIR "/data/ccf/Data/ReadMe.txt"));
}
