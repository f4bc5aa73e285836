// Entry names stored with the Unicode flag, in headers assembled by hand: the plain name
// and the encoded wide part give the real name, by which the entry is listed and found
// (and still by its plain name); a damaged wide part leaves the plain name and one log
// line, and nothing past the name field is read.
#include "HandMadeArchive.h"
#include "PrivateArchiveLog.h"
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/rarfile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using handmade::Bytes;

constexpr uint16_t kFlagUnicodeName = 0x200;

// "47 72 | 00 C0" as bytes: hex pairs, with '|' for the zero byte that ends the plain name.
std::string WideField(const std::string& hex)
{
    std::string field;
    for (size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == '|')
            field += '\0';
        else if (hex[i] != ' ')
            field += static_cast<char>(std::stoi(hex.substr(i++, 2), nullptr, 16));
    }
    return field;
}

// One stored entry under the field; `after` are header bytes past the name (the header
// CRC stops at the name), which a decoder that overreads would take for its own.
Bytes WideArchive(const std::string& field, const std::string& content, const Bytes& after = {})
{
    handmade::Entry entry = handmade::Stored(field, content);
    entry.flags |= kFlagUnicodeName;
    entry.extra = after;
    return handmade::Archive({entry});
}

RarEntryInfo OnlyEntry(const Bytes& archive)
{
    MemoryArchiveSource source(archive);
    std::vector<RarEntryInfo> entries;
    EXPECT_TRUE(RarArchiveReader(source).List(entries));
    EXPECT_EQ(entries.size(), 1u);
    return entries.empty() ? RarEntryInfo{} : entries[0];
}

// The content extracted under the name, or "(none)".
std::string ContentNamed(const Bytes& archive, const std::string& name)
{
    MemoryArchiveSource source(archive);
    RarArchiveReader reader(source);
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (!reader.Extract(name, buffer, size))
        return "(none)";
    std::string content(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return content;
}

std::string AsciiUpper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace

TEST(RarWideName, WorkedFormsGiveTheRealName)
{
    struct Case {
        const char* what;
        const char* field;  // hex, '|' the zero byte
        const char* name;   // UTF-8
        const char* plain;
    } const cases[] = {
        {"copied from the plain name", "47 72 FC DF 65 2E 74 78 74 | 00 C0 07", "Gr\xC3\xBC\xC3\x9F" "e.txt",
         "Gr\xFC\xDF" "e.txt"},
        {"two-byte units and a copy", "3F 3F 2E 74 78 74 | 00 AC E5 65 2C 67 02", "\xE6\x97\xA5\xE6\x9C\xAC.txt",
         "??.txt"},
        {"a shifted copy on the high byte", "C1 C2 C3 2E 74 78 74 | 03 F0 81 D0 02", "\xCE\x91\xCE\x92\xCE\x93.txt",
         "\xC1\xC2\xC3.txt"},
        {"UTF-8, no zero byte", "C3 91 61 6E 64 C3 BA 2E 74 78 74", "\xC3\x91" "and\xC3\xBA.txt",
         "\xC3\x91" "and\xC3\xBA.txt"},
        {"a folder and a surrogate pair", "44 41 54 41 5C 3F 3F 2E 54 58 54 | 00 EB 03 34 D8 1E DD 02",
         "DATA\\\xF0\x9D\x84\x9E.TXT", "DATA\\??.TXT"},
        {"one-byte units on the high byte, then plain ones", "3F 3F | 04 55 42 35 41 42 00 2E 74 78 74",
         "\xD1\x82\xD0\xB5\xD1\x81\xD1\x82.txt", "??"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Header bytes past the name must not change a thing.
        const Bytes archive = WideArchive(WideField(c.field), "content", {0x41, 0x42, 0x43});
        const RarEntryInfo entry = OnlyEntry(archive);
        EXPECT_EQ(entry.name, c.name);
        EXPECT_EQ(entry.plainName, c.plain);
        EXPECT_FALSE(entry.wideNameDamaged);
        EXPECT_TRUE(entry.headerCrcOk);
        EXPECT_EQ(ContentNamed(archive, c.name), "content");
        EXPECT_EQ(ContentNamed(archive, AsciiUpper(c.name)), "content");
        EXPECT_EQ(ContentNamed(archive, c.plain), "content");
    }
}

// Real names compare as plain ones do: separators alike, ASCII letters without case,
// every other character as it stands.
TEST(RarWideName, RealNamesCompareWithTheSeparatorsAndAsciiCase)
{
    const Bytes archive = WideArchive(WideField("44 41 54 41 5C 47 72 FC DF 65 2E 54 58 54 | 00 C0 0C"), "found");
    struct Case {
        const char* request;
        const char* content;
    } const cases[] = {
        {"data/gr\xC3\xBC\xC3\x9F" "e.txt", "found"},
        {"DATA_GR\xC3\xBC\xC3\x9F" "E.TXT", "found"},
        {"Data\\Gr\xFC\xDF" "e.txt", "found"},
        {"data/gr\xC3\x9C\xC3\x9F" "e.txt", "(none)"},  // U+00DC is not U+00FC
        {"data/grusse.txt", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_EQ(ContentNamed(archive, c.request), c.content);
    }
}

// Every damaged form keeps the plain name and logs one line naming it. The header goes on
// past the name with "AAAA", which a decoder reading past the field would turn into a name.
TEST(RarWideName, DamagedWidePartsLeaveThePlainName)
{
    struct Case {
        const char* what;
        const char* field;
        const char* plain;
    } const cases[] = {
        {"no wide part after the zero", "61 62 |", "ab"},
        {"only the high byte: no name", "61 62 | 00", "ab"},
        {"a flags byte with nothing after it", "61 62 | 00 00", "ab"},
        {"a second flags byte with nothing after it", "3F 3F 3F 3F 3F | 00 00 61 62 63 64 40", "?????"},
        {"op 2 with one byte of two", "61 62 | 00 80 61", "ab"},
        {"a run without its count", "61 62 | 00 C0", "ab"},
        {"a shifted run without its shift", "61 62 | 00 C0 80", "ab"},
        {"a run past the plain name's end", "61 62 | 00 C0 01", "ab"},
        {"a shifted run past the plain name's end", "61 62 | 00 C0 81 10", "ab"},
        {"a run that starts at the plain name's end", "61 62 | 00 0C 61 62 00", "ab"},
        {"a lone high surrogate", "3F | 00 80 00 D8", "?"},
        {"a high surrogate before a letter", "3F 3F | 00 A0 00 D8 41 00", "??"},
        {"a lone low surrogate", "3F | 00 80 00 DC", "?"},
        {"a NUL in the name", "61 62 | 00 00 61 00", "ab"},
        {"UTF-8 cut inside a character", "61 62 C3", "ab\xC3"},
        {"UTF-8 continuation without a lead", "80 61", "\x80" "a"},
        {"UTF-8 in an overlong form", "C0 AF 61", "\xC0\xAF" "a"},
        {"UTF-8 of a surrogate half", "ED A0 80", "\xED\xA0\x80"},
        {"UTF-8 past U+10FFFF", "F4 90 80 80", "\xF4\x90\x80\x80"},
    };
    PrivateArchiveLog log;
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes archive = WideArchive(WideField(c.field), "content", {0x41, 0x41, 0x41, 0x41});
        const RarEntryInfo entry = OnlyEntry(archive);
        EXPECT_EQ(entry.name, c.plain);
        EXPECT_EQ(entry.plainName, c.plain);
        EXPECT_TRUE(entry.wideNameDamaged);

        const std::string file = "damaged" + std::to_string(++number) + ".ccf";
        log.Folder().Write(file, std::string(archive.begin(), archive.end()));
        const std::string path = (log.Folder() / file).string();
        const size_t logBefore = log.Text().size();
        uint8_t* buffer = nullptr;
        uint32_t size = 0;
        EXPECT_EQ(ExtractArchiveFile(&buffer, &size, c.plain, path.c_str(), ""), 1);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer), size), "content");
        std::free(buffer);
        const std::string logged = log.Text().substr(logBefore);
        const std::string line = "- wide name of >" + std::string(c.plain) + "< damaged, plain name used\n";
        EXPECT_NE(logged.find(line), std::string::npos) << logged;
        EXPECT_EQ(logged.find("wide name"), logged.rfind("wide name")) << "one line only";
    }
}
