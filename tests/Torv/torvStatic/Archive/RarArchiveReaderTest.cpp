// The reader through the game's call, on archives assembled by hand: entry lookup, the
// failures with their log lines and boxes, and bad files refused without harm.
#include "HandMadeArchive.h"
#include "PrivateArchiveLog.h"
#include "support/InstallationFolder.h"
#include "support/TempFolder.h"
#include "torvStatic/Archive/ArchiveLog.h"
#include "torvStatic/Archive/ArchiveNotice.h"
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/rarfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using handmade::Bytes;
using handmade::Entry;

struct Result {
    int ok = 0;
    std::string content;
    bool bufferNull = true;
    uint32_t size = 0;
    std::string boxes;  // what the message boxes printed
};

Result Extract(const std::string& archivePath, const std::string& name)
{
    Result result;
    uint8_t* buffer = reinterpret_cast<uint8_t*>(&result);  // must be overwritten
    uint32_t size = 77;
    testing::internal::CaptureStderr();
    result.ok = ExtractArchiveFile(&buffer, &size, name.c_str(), archivePath.c_str(), "");
    result.boxes = testing::internal::GetCapturedStderr();
    result.bufferNull = buffer == nullptr;
    result.size = size;
    if (buffer)
        result.content.assign(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return result;
}

std::string WriteArchive(const TempFolder& folder, const std::string& file, const Bytes& bytes)
{
    folder.Write(file, std::string(bytes.begin(), bytes.end()));
    return (folder / file).string();
}

Entry WithVersion(Entry entry, uint8_t version)
{
    entry.version = version;
    return entry;
}

// The log with what varies from run to run written as "#": each stamp's milliseconds
// (" 12 ms (", right-aligned: the spaces before them become one) and the source line
// ("line 345 in").
std::string WithoutTimesAndLines(const std::string& log)
{
    std::string text;
    for (size_t at = 0; at < log.size();) {
        const size_t end = std::min(log.size(), log.find_first_not_of("0123456789", at));
        if (end == at) {
            text += log[at++];
            continue;
        }
        const std::string_view after = std::string_view(log).substr(end);
        if (after.starts_with(" ms (") && text.ends_with(' ')) {
            text.erase(text.find_last_not_of(' ') + 1);
            text += " #";
        } else if (after.starts_with(" in") && text.ends_with("line ")) {
            text += '#';
        } else {
            text.append(log, at, end - at);
        }
        at = end;
    }
    return text;
}

}  // namespace

TEST(RarArchiveReader, FindsEntriesByNameIgnoringCaseAndSeparators)
{
    TempFolder folder;
    const std::string path = WriteArchive(
        folder, "lookup.ccf",
        handmade::Archive({handmade::Stored("DATA\\UI\\COMMON\\X.TFM", "movie"), handmade::Stored("twin", "first"),
                           handmade::Stored("TWIN", "second"), handmade::Stored("empty", "")}));
    struct Case {
        const char* request;
        int ok;
        const char* content;
    } const cases[] = {
        {"data/ui/common/x.tfm", 1, "movie"},
        {"Data\\UI\\Common\\x.tfm", 1, "movie"},
        {"DATA_UI_COMMON_X.TFM", 1, "movie"},
        {"twin", 1, "first"},
        {"Twin", 1, "first"},
        {"empty", 1, ""},
        {"data/ui/common/y.tfm", 0, ""},
        {"x.tfm", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const Result r = Extract(path, c.request);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.content, c.content);
        EXPECT_EQ(r.size, std::string(c.content).size());
        EXPECT_EQ(r.bufferNull, c.ok == 0);
        EXPECT_EQ(r.boxes, "");
    }
}

TEST(RarArchiveReader, ReadsTheLayoutsItAccepts)
{
    TempFolder folder;
    Entry other = handmade::Stored("skipped", "other block");
    other.type = 0x7A;  // an unknown block type is stepped over
    Entry badHeaderCrc = handmade::Stored("file", "content");
    badHeaderCrc.breakHeaderCrc = true;
    Entry longHeader = handmade::Stored("file", "content");
    longHeader.headerSize = 32 + 4 + 9;  // extra header bytes after the name
    longHeader.data.insert(longHeader.data.begin(), 9, 0xEE);
    longHeader.packedSize = 7;
    const Bytes marlix = {'M', 'a', 'r', 'l', 'i', 'x', '!'};
    struct Case {
        const char* what;
        Bytes archive;
    } const cases[] = {
        {"other block types before", handmade::Archive({other, handmade::Stored("file", "content")})},
        {"header CRC broken (only logged)", handmade::Archive({badHeaderCrc})},
        {"main header longer than 13 bytes", handmade::Archive({handmade::Stored("file", "content")}, 0, 40)},
        {"file header longer than its name", handmade::Archive({longHeader})},
        {"the Marlix marker", handmade::Archive({handmade::Stored("file", "content")}, 0, 13, marlix)},
        {"unpacker version 13", handmade::Archive({WithVersion(handmade::Stored("file", "content"), 13)})},
        {"main header size below 13 (read as 13)", handmade::Archive({handmade::Stored("file", "content")}, 0, 5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = Extract(WriteArchive(folder, "layout.ccf", c.archive), "FILE");
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.content, "content");
    }
}

TEST(RarArchiveReader, RefusesBadFilesWithTheirLogLinesAndBoxes)
{
    PrivateArchiveLog log;
    const TempFolder& folder = log.Folder();
    const Entry good = handmade::Stored("file", "content");
    Entry subBlock = handmade::Stored("sub", "xx");
    subBlock.type = 0x77;
    Entry wrongCrc = good;
    wrongCrc.crc ^= 1;
    Entry huge = good;
    huge.unpackedSize = 0xFFFFFFF0u;
    Entry hugePacked = handmade::Packed("file", Bytes(40, 0x5A), "x");
    hugePacked.unpackedSize = 0xFFFFFFF0u;
    Entry endless = handmade::Stored("before", "x");
    endless.packedSize = 0xFFFFFFF0;  // the next block would lie far past the file
    Entry tinyHeader = good;
    tinyHeader.headerSize = 5;
    const Bytes one = handmade::Archive({good});
    // "ABABABA" coded for 5 bytes: the last copy would run past the buffer.
    Entry overrun = handmade::Packed("file", handmade::FromBits(handmade::kRepeatsStream), "ABABA");
    // "AB" and a two-byte copy 300 times over coded for one byte less: the last copy, decoded
    // past the checks of a long run, would run past the buffer's end.
    std::string pairs = handmade::kRepeatsStream.substr(0, handmade::kRepeatsStream.rfind("00 01 11 01 10 00"));
    pairs += "00 01";
    for (int i = 0; i < 300; ++i)
        pairs += " 11 01";
    Entry longOverrun = handmade::Packed("file", handmade::FromBits(pairs), std::string(601, 'A'));
    // Two-byte copies from 17 back, coded for one byte less: the last copy would cross the
    // end, and a copy in whole chunks would write past it.
    Entry farOverrun = handmade::Packed("file", handmade::FromBits(handmade::FarCopiesStream(200)),
                                        std::string(17 + 402 - 1, 'A'));
    // An audio stream of 3005 bytes in an entry of 3006: its runs of turns end in the middle
    // of a block between two adaptations, where the data ends.
    Entry audioCutShort = handmade::Packed("file", handmade::FromBits(handmade::AudioStream(3000)),
                                           std::string(3006, 'A'));
    // 20000 literals whose data ends after a quarter of them: runs of literals decoded in
    // batches between their checks must still stop where the data ends.
    std::string literals = handmade::kRepeatsStream.substr(0, handmade::kRepeatsStream.rfind("00 01 11 01 10 00"));
    for (int i = 0; i < 10000; ++i)
        literals += " 00 01";
    Bytes literalData = handmade::FromBits(literals);
    literalData.resize(literalData.size() / 4);
    std::string literalText;
    for (int i = 0; i < 10000; ++i)
        literalText += "AB";
    const Entry literalsCutShort = handmade::Packed("file", literalData, literalText);
    // A table whose first length code repeats the length before it.
    Entry repeatFirst = handmade::Packed("file", handmade::FromBits("00 0000 0000 0000 0000 0000 0000 0000 0000"
                                                                    "0000 0000 0000 0000 0000 0000 0000 0000 0001"
                                                                    "0000 0000 0 00 0 00 0 00 0 00 0 00"),
                                         "x");

    const std::string kCrc = "CRC32 error - file couldn't be decompressed correctly!";
    struct Case {
        const char* what;
        Bytes archive;  // empty: no archive file at all
        std::string logged;
        std::string box;
    } const cases[] = {
        {"missing archive", {}, "Error opening file.", ""},
        {"shorter than the marker", Bytes{'R', 'a', 'r', '!'}, "Not a RAR file", "[File] Not A RAR File\n"},
        {"main header cut short", Bytes(one.begin(), one.begin() + 15), "Not a RAR file", "[File] Not A RAR File\n"},
        {"old format", Bytes{0x52, 0x45, 0x7E, 0x5E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "Attention: format as OLD detected! Can't handel archive!", ""},
        {"unknown marker", Bytes{'P', 'K', 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         "unknown archive type (only plain RAR supported (normal and solid archives), SFX and Volumes are NOT "
         "supported!)",
         ""},
        {"sub-block", handmade::Archive({subBlock, good}), "Sorry, sub-headers not supported.",
         "[] Sorry, sub-headers not supported\n"},
        {"unpacker version 12", handmade::Archive({WithVersion(good, 12)}), "unknown compression method",
         "[] unknown compression method\n"},
        {"unpacker version 21", handmade::Archive({WithVersion(good, 21)}), "unknown compression method",
         "[] unknown compression method\n"},
        {"content CRC differs", handmade::Archive({wrongCrc}), kCrc, ""},
        {"data area cut short", Bytes(one.begin(), one.end() - 4), kCrc, ""},
        {"stored size far past the data", handmade::Archive({huge}), kCrc, ""},
        {"unpacked size no data can fill", handmade::Archive({hugePacked}), kCrc, ""},
        {"output would overrun", handmade::Archive({overrun}), "Fatal! Buffer overrun during decompression!", ""},
        {"a long output's last copy would overrun", handmade::Archive({longOverrun}),
         "Fatal! Buffer overrun during decompression!", ""},
        {"a copy in chunks would cross the output's end", handmade::Archive({farOverrun}),
         "Fatal! Buffer overrun during decompression!", ""},
        {"an audio stream ends before its entry", handmade::Archive({audioCutShort}), kCrc, ""},
        {"a long run of literals ends before its entry", handmade::Archive({literalsCutShort}), kCrc, ""},
        {"first length code repeats nothing", handmade::Archive({repeatFirst}), kCrc, ""},
        {"header size below 7 ends the walk", handmade::Archive({tinyHeader}), "", ""},
        {"a block's size runs past the file", handmade::Archive({endless, good}), "", ""},
        {"header cut short", Bytes(one.begin(), one.begin() + 40), "", ""},
        {"name cut short", Bytes(one.begin(), one.begin() + 7 + 13 + 34), "", ""},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each its own archive: a run shows a box once for each archive and text.
        const std::string file = "bad" + std::to_string(++number) + ".ccf";
        const std::string path = c.archive.empty() ? (folder / "absent.ccf").string() : WriteArchive(folder, file, c.archive);
        const size_t logBefore = log.Text().size();
        const Result r = Extract(path, "file");
        EXPECT_EQ(r.ok, 0);
        EXPECT_TRUE(r.bufferNull);
        EXPECT_EQ(r.size, 0u);
        // Below the reader's own text the box names the archive and the entry missed.
        EXPECT_EQ(r.boxes, c.box.empty() ? std::string()
                                         : c.box + "\n" + path + " cannot be read: file and whatever else the game "
                                                                 "looks for in it are missing.\n");
        const std::string logged = log.Text().substr(logBefore);
        if (!c.logged.empty()) {
            EXPECT_NE(logged.find("              - " + c.logged + "\n"), std::string::npos) << logged;
        }
        EXPECT_NE(logged.find("- Error - couldn't extract >file< and allocated 0 Bytes of unused memory!\n"),
                  std::string::npos)
            << logged;
    }
}

std::vector<RarEntryInfo> Listed(const Bytes& archive)
{
    MemoryArchiveSource source(archive);
    std::vector<RarEntryInfo> entries;
    EXPECT_TRUE(RarArchiveReader(source).List(entries));
    return entries;
}

// Other RAR programs store a name with the Unicode flag (0x200) as the plain name, a NUL
// and the encoded wide form: the entry is listed by its real name and found by either.
// A flagged name without a NUL (UTF-8, as later programs write it) is the whole field.
TEST(RarArchiveReader, UnicodeNamesAreKnownByTheirRealAndPlainName)
{
    // "тест.txt": high byte 0x04, four characters on it (flags 01 01 01 01), four plain ones.
    const std::string wide("\x04\x55\x42\x35\x41\x42\x00\x2e\x74\x78\x74", 11);
    Entry flagged = handmade::Stored(std::string("DATA\\TECT.TXT") + '\0' + wide, "plain and wide");
    flagged.flags |= 0x200;
    Entry utf8 = handmade::Stored("DATA\\\xd1\x82\xd0\xb5\xd1\x81\xd1\x82.txt", "utf-8");
    utf8.flags |= 0x200;
    const Bytes archive = handmade::Archive({flagged, utf8, handmade::Stored("after", "next")});

    const std::vector<RarEntryInfo> entries = Listed(archive);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "\xd1\x82\xd0\xb5\xd1\x81\xd1\x82.txt");
    EXPECT_EQ(entries[0].plainName, "DATA\\TECT.TXT");
    EXPECT_TRUE(entries[0].headerCrcOk) << "the CRC still covers the whole field";
    EXPECT_EQ(entries[1].name, "DATA\\\xd1\x82\xd0\xb5\xd1\x81\xd1\x82.txt");

    TempFolder folder;
    const std::string path = WriteArchive(folder, "unicode.ccf", archive);
    struct Case {
        const char* request;
        const char* content;
    } const cases[] = {
        {"data/tect.txt", "plain and wide"},
        {"\xd1\x82\xd0\xb5\xd1\x81\xd1\x82.TXT", "plain and wide"},
        {"Data\\\xd1\x82\xd0\xb5\xd1\x81\xd1\x82.TXT", "utf-8"},
        {"after", "next"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const Result r = Extract(path, c.request);
        EXPECT_EQ(r.ok, 1);
        EXPECT_EQ(r.content, c.content);
    }
}

// A header with extra fields after the name (extended times, flag 0x1000) whose CRC runs
// over the whole header is sound, as is one whose CRC stops at the name (the archive
// comments do); any other CRC is still logged as broken and marked in the listing.
TEST(RarArchiveReader, HeaderCrcCoversTheNameOrTheWholeHeader)
{
    PrivateArchiveLog log;
    const Bytes times = {0x00, 0xF0, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88};
    struct Case {
        const char* what;
        bool crcOverExtra;
        bool broken;
        bool sound;
    } const cases[] = {
        {"CRC over the whole header", true, false, true},
        {"CRC up to the end of the name", false, false, true},
        {"CRC over the whole header, broken", true, true, false},
        {"CRC up to the name, broken", false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Entry entry = handmade::Stored("timed.txt", "content");
        entry.flags |= 0x1000;
        entry.extra = times;
        entry.crcOverExtra = c.crcOverExtra;
        entry.breakHeaderCrc = c.broken;
        const Bytes archive = handmade::Archive({entry});
        const std::vector<RarEntryInfo> entries = Listed(archive);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].headerCrcOk, c.sound);

        const size_t logBefore = log.Text().size();
        const Result r = Extract(WriteArchive(log.Folder(), "timed.ccf", archive), "timed.txt");
        EXPECT_EQ(r.ok, 1) << "extraction never depended on the header CRC";
        EXPECT_EQ(r.content, "content");
        EXPECT_EQ(log.Text().find("- file header broken\n", logBefore) == std::string::npos, c.sound);
    }
}

// An empty or damaged Data.ccf fails every lookup alike: the player sees one box per
// run for each archive and text, however the archive's path is spelled, while the log
// keeps a line for every lookup.
TEST(RarArchiveReader, EachArchiveAndErrorIsShownOncePerRun)
{
    PrivateArchiveLog log;
    InstallationFolder folder;
    folder.Write("Data.ccf", std::string());
    folder.Write("Other.ccf", std::string());
    folder.Write("Old.ccf", handmade::Archive({WithVersion(handmade::Stored("file", "content"), 12)}));
    const auto box = [](const std::string& caption, const std::string& text, const std::string& archive,
                        const std::string& wanted) {
        return "[" + caption + "] " + text + "\n\n" + archive + " cannot be read: " + wanted +
               " and whatever else the game looks for in it are missing.\n";
    };
    const std::string kNotRar = "Not A RAR File";
    struct Lookup {
        const char* archive;
        const char* name;
        std::string box;
    } const lookups[] = {
        {"Data.ccf", "Data\\Models\\a.c3d", box("File", kNotRar, "Data.ccf", "Data\\Models\\a.c3d")},
        {"Data.ccf", "Data\\Models\\b.c3d", ""},
        {".\\Data.ccf", "Data\\UI\\c.tfm", ""},
        {"DATA.CCF", "Data\\UI\\c.tfm", ""},
        {"Other.ccf", "file", box("File", kNotRar, "Other.ccf", "file")},
        {"Other.ccf", "file", ""},
        {"Old.ccf", "file", box("", "unknown compression method", "Old.ccf", "file")},
        {"Old.ccf", "file", ""},
    };
    for (const Lookup& l : lookups) {
        SCOPED_TRACE(std::string(l.archive) + " : " + l.name);
        const Result r = Extract(l.archive, l.name);
        EXPECT_EQ(r.ok, 0);
        EXPECT_EQ(r.boxes, l.box);
    }
    const std::string text = log.Text();
    size_t lines = 0;
    for (size_t at = text.find("- Not a RAR file\n"); at != std::string::npos; at = text.find("- Not a RAR file\n", at + 1))
        ++lines;
    EXPECT_EQ(lines, 6u);
    EXPECT_NE(text.find("- unknown compression method\n"), text.rfind("- unknown compression method\n"));
}

TEST(RarArchiveReader, SolidArchivesCheckEveryEntryOnTheWay)
{
    TempFolder folder;
    const Entry good = handmade::Stored("file", "content");
    // In a plain archive an unreadable entry before the wanted one is never looked at;
    // in a solid one every entry on the way is unpacked, and its version must fit.
    const Bytes plain = handmade::Archive({WithVersion(handmade::Stored("before", "x"), 30), good});
    const Bytes solid = handmade::Archive({WithVersion(handmade::Stored("before", "x"), 30), good}, 0x08);
    EXPECT_EQ(Extract(WriteArchive(folder, "plain.ccf", plain), "file").ok, 1);
    EXPECT_EQ(Extract(WriteArchive(folder, "solid.ccf", solid), "file").ok, 0);
}

TEST(RarArchiveReader, DirectoryEntriesLeaveASolidStreamAlone)
{
    // Directory entries name a method but hold no data; the entries after them carry on
    // the stream of the ones before.
    TempFolder folder;
    Entry directory = handmade::Packed("Data", {}, "");
    const Bytes archive = handmade::Archive(
        {handmade::Packed("one", handmade::FromBits(handmade::kRepeatsStream), "ABABABA"), directory,
         handmade::Packed("two", handmade::FromBits("01 00 11 01 10"), "BABABA", 0x10)},
        0x08);
    const Result r = Extract(WriteArchive(folder, "dirs.ccf", archive), "two");
    EXPECT_EQ(r.ok, 1);
    EXPECT_EQ(r.content, "BABABA");
    EXPECT_EQ(Extract(WriteArchive(folder, "dirs.ccf", archive), "data").ok, 1);
}

TEST(ArchiveLog, FirstCallWritesTheBannerAndEveryLineIsStamped)
{
    PrivateArchiveLog log;
    TempFolder folder;
    const std::string path = WriteArchive(folder, "a.ccf", handmade::Archive({handmade::Stored("file", "content")}));
    EXPECT_EQ(Extract(path, "file").ok, 1);
    EXPECT_EQ(Extract(path, "none").ok, 0);
    // Milliseconds and source lines vary; everything else is fixed.
    const std::string text = WithoutTimesAndLines(log.Text());
    const std::string banner = "Debug log of Marlix's archive reader\n~^~~~~~~~~~~~~~~~~~~~~~~~~~~~~^~\n"
                               "(executable compiled on ";
    ASSERT_EQ(text.substr(0, banner.size()), banner);
    const std::string body = text.substr(text.find(")\n\n") + 3);
    const std::string at = " # ms (line # in \\torv\\torvStatic\\Archive\\rarfile):\n              - ";
    EXPECT_EQ(body, at + "Extracting >file< from >" + path + "< (password is ><)...\n" + at
                        + "Extracted 7 Bytes.\n" + at + "Extracting >none< from >" + path
                        + "< (password is ><)...\n" + at
                        + "Error - couldn't extract >none< and allocated 0 Bytes of unused memory!\n");
}

TEST(ArchiveLog, NothingIsLoggedWhenTheLogCannotBeCreated)
{
    PrivateArchiveLog log;
    std::filesystem::create_directory(log.Folder() / "debug_rar.txt");  // in the log's way
    EXPECT_EQ(Extract((log.Folder() / "absent.ccf").string(), "file").ok, 0);
    EXPECT_TRUE(std::filesystem::is_empty(log.Folder() / "debug_rar.txt"));
    // Later calls of the run do not try again.
    std::filesystem::remove(log.Folder() / "debug_rar.txt");
    EXPECT_EQ(Extract((log.Folder() / "absent.ccf").string(), "file").ok, 0);
    EXPECT_FALSE(std::filesystem::exists(log.Folder() / "debug_rar.txt"));
}
