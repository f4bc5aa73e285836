// Archives made by real RAR programs: every entry the reader supports comes out byte
// for byte, every other one is refused without handing on wrong data.
#include "BuildPaths.h"
#include "Platform/GameFile.h"
#include "torvStatic/Archive/FileArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/rarfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// The shared test data beside the repository; GLOWMARSH_SHARED_DIR in the environment
// points elsewhere (a worktree whose neighbour folder has no copy).
std::filesystem::path FixtureFolder()
{
    const char* shared = std::getenv("GLOWMARSH_SHARED_DIR");
    return std::filesystem::path(shared && *shared ? shared : GLOWMARSH_SHARED_DIR) / "fixtures" / "rar";
}
const std::filesystem::path kFixtures = FixtureFolder();

struct FixtureCase {
    const char* archive;
    const char* entry;
    bool extracts;
    uint32_t size;
    uint32_t crc;
    const char* sameAs;  // a file in expected/, or null
};

constexpr FixtureCase kCases[] = {
    {"test_v2.rar", "p0.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"test_v2.rar", "p1.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"test_v2.rar", "p2.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"test_v2.rar", "p3.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"test_v2.rar", "p4.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"test_v2.rar", "p5.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"test_v2.rar", "pMM.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"test_v2solid5.rar", "p5.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"test_v2solid5.rar", "p5_solid.bin", true, 16384, 0x10751aba, "etalon.bin"},
    {"BoatModernEnglish-audio-text-unpack20.rar", "BoatModernEnglish.wav", true, 56464, 0x82d2ed89,
     "BoatModernEnglish.wav"},
    {"BoatModernEnglish-audio-text-unpack20.rar", "LICENSE.txt", true, 107, 0x8eaf20c4, "LICENSE.txt"},
    {"rar202-comment-nopsw.rar", "FILE1.TXT", true, 7, 0x7a197dba, nullptr},
    {"rar202-comment-nopsw.rar", "FILE2.TXT", true, 7, 0x785fc3e3, nullptr},
    {"rar202-comment-psw.rar", "FILE1.TXT", false, 0, 0, nullptr},
    {"rar202-comment-psw.rar", "FILE2.TXT", false, 0, 0, nullptr},
    {"test_read_format_rar.rar", "test.txt", true, 20, 0xbec8a242, "test.txt"},
    {"test_read_format_rar.rar", "testlink", true, 8, 0xb6c9447b, nullptr},
    {"test_read_format_rar.rar", "testdir/test.txt", true, 20, 0xbec8a242, "test.txt"},
    {"Rar15.rar", "EXE\\TEST.EXE", false, 0, 0, nullptr},
    {"Rar15.rar", "JPG\\TEST.JPG", false, 0, 0, nullptr},
    {"Rar15.rar", "TECT.TXT", false, 0, 0, nullptr},
};

void ExtractEveryCase()
{
    for (const FixtureCase& c : kCases) {
        SCOPED_TRACE(std::string(c.archive) + " : " + c.entry);
        uint8_t* buffer = reinterpret_cast<uint8_t*>(1);
        uint32_t size = 1234;
        const std::string archive = (kFixtures / c.archive).string();
        const int ok = ExtractArchiveFile(&buffer, &size, c.entry, archive.c_str(), "");
        if (!c.extracts) {
            EXPECT_EQ(ok, 0);
            EXPECT_EQ(buffer, nullptr);
            EXPECT_EQ(size, 0u);
            continue;
        }
        ASSERT_EQ(ok, 1);
        ASSERT_EQ(size, c.size);
        EXPECT_EQ(crc32(0, buffer, size), c.crc);
        if (c.sameAs) {
            std::vector<uint8_t> expected;
            ASSERT_TRUE(ReadGameFile((kFixtures / "expected" / c.sameAs).string(), expected));
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer, buffer + size));
        }
        std::free(buffer);
    }
}

}  // namespace

// Each extraction with a window of its own, then all of them through the window kept
// while a scope lives, and again through one that a nested scope's end left in place.
TEST(RarArchiveReader, RealArchivesGiveTheirEntriesOrRefuseThem)
{
    if (!std::filesystem::is_directory(kFixtures))
        GTEST_SKIP() << "no fixtures at " << kFixtures;
    {
        SCOPED_TRACE("a window each");
        ExtractEveryCase();
    }
    const KeptArchiveWindow kept;
    {
        SCOPED_TRACE("one kept window");
        ExtractEveryCase();
    }
    {
        SCOPED_TRACE("a nested scope");
        const KeptArchiveWindow nested;
        ExtractEveryCase();
    }
    SCOPED_TRACE("kept past a nested scope");
    ExtractEveryCase();
}

// Their file headers are sound, whether their CRC stops at the name (with comments) or
// runs over extra fields after it (extended times, test_read_format_rar.rar).
TEST(RarArchiveReader, RealArchiveHeadersPassTheirCrc)
{
    if (!std::filesystem::is_directory(kFixtures))
        GTEST_SKIP() << "no fixtures at " << kFixtures;
    for (const char* archive : {"test_v2.rar", "test_v2solid5.rar", "BoatModernEnglish-audio-text-unpack20.rar",
                                "rar202-comment-nopsw.rar", "rar202-comment-psw.rar", "test_read_format_rar.rar",
                                "Rar15.rar"}) {
        SCOPED_TRACE(archive);
        FileArchiveSource source((kFixtures / archive).string());
        std::vector<RarEntryInfo> entries;
        ASSERT_TRUE(RarArchiveReader(source).List(entries));
        EXPECT_FALSE(entries.empty());
        for (const RarEntryInfo& entry : entries)
            EXPECT_TRUE(entry.headerCrcOk) << entry.name;
    }
}
