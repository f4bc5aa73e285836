/*
 * Checks the level text tool in both directions: bytes dumped to text must compile back to the
 * same bytes, the dump must name records and fields, and bad text must be refused with an exact
 * message. The inputs come from LevelTestFiles, and the round trip also takes files that are cut
 * short, altered or filled with noise, since the text has to carry such bytes too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "LevelTestFiles.h"
#include "tools/levelmap/LevelText.h"

namespace {

namespace F = LevelTestFiles;

// A failed compile is reported here and the test continues, so the caller's comparison may fail as
// well.
std::vector<uint8_t> RoundTrip(const std::vector<uint8_t>& bytes)
{
    std::vector<uint8_t> again;
    std::string error;
    EXPECT_TRUE(LevelText::Compile(LevelText::Dump(bytes), again, error)) << error;
    return again;
}

}  // namespace

TEST(LevelText, DumpThenCompileGivesBackEveryByte)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    files.emplace_back("all types, tails off", F::Compile(F::AllTypesText(false)));
    files.emplace_back("all types, tails on", F::Compile(F::AllTypesText(true)));
    // A copy, because the emplace_back calls below can reallocate files and would leave a
    // reference dangling.
    const std::vector<uint8_t> all = files.back().second;
    // The header takes 702 bytes, so these cuts fall inside it, exactly at its end, three bytes
    // beyond it and further into the records. The all-types file must hold at least 900 bytes for
    // the iterators to stay in range.
    for (size_t size : {size_t{0}, size_t{3}, size_t{701}, size_t{702}, size_t{705}, size_t{900}, all.size() - 1})
        files.emplace_back("cut to " + std::to_string(size), std::vector<uint8_t>(all.begin(), all.begin() + size));

    std::vector<uint8_t> odd = F::Compile(F::Level("record PathStraight {\n    name = \"Straight1\"\n}\n"
                                                   "record 4242 {\n}\nrecord MessageTrigger {\n    message_flag = 9\n}\n"));
    // Kept as an integer and copied bytewise, so no float operation can change the bits; the
    // payload must survive the trip through text.
    const uint32_t nan = 0x7fa00001u;
    std::memcpy(&odd[702 + 4 + 32], &nan, 4);  // x of the straight: a NaN with a payload
    // "Straight1" fills bytes 0 to 8 of the 32-byte name and its NUL is byte 9, so byte 20 lies in
    // the unused rest.
    odd[702 + 4 + 20] = 'z';                   // a byte after the name's NUL
    files.emplace_back("odd values", odd);

    // A fixed seed repeats the same noise on each run with the same C library.
    std::srand(7);
    std::vector<uint8_t> noise(all.begin(), all.begin() + 702);
    for (int i = 0; i < 3000; ++i)
        noise.push_back(static_cast<uint8_t>(std::rand()));
    files.emplace_back("noise after a header", noise);

    for (const auto& [what, bytes] : files) {
        SCOPED_TRACE(what);
        EXPECT_EQ(RoundTrip(bytes), bytes);
    }
}

// The input gives no object_count, type number or b2, so the expected 2, 1015 and 1 show what
// compiling and dumping add.
TEST(LevelText, DumpNamesEachRecordAndField)
{
    const std::string text = LevelText::Dump(F::Compile(F::Level(
        "record PathStraight {\n    name = \"Straight1\"\n    x = 5.5\n    b1 = 12\n}\nrecord 920 {\n}\n")));
    for (const char* line : {"    name = \"Test\"\n", "    object_count = 2\n", "record PathStraight 1015 {\n",
             "    name = \"Straight1\"\n", "    x = 5.5\n", "    b1 = 12\n", "    b2 = 1\n", "record 920 {\n}\n"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(text.find(line), std::string::npos) << text;
    }
}

// Whole messages are compared, so wording and line number both count. An unclosed block is
// reported at the line that opens it, and 256 and the 33-character name each lie one past their
// limit.
TEST(LevelText, CompileErrorsNameTheLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"level {\n    nmae = \"x\"\n}\n", "line 2: no field 'nmae' in this block"},
        {"level {\n    lives = 256\n}\n", "line 2: 'lives' out of range"},
        {"level {\n    level_time = ten\n}\n", "line 2: bad number 'ten'"},
        {"level {\n}\nrecord Prison {\n    name = \"123456789012345678901234567890123\"\n}\n",
            "line 4: 'name' holds at most 32 bytes"},
        {"record Prisoner {\n}\n", "line 1: unknown class 'Prisoner'"},
        {"record Prison 1011 {\n}\n", "line 1: Prison is type 1010"},
        {"record 920 {\n    name = \"x\"\n}\n", "line 1: type 920 has no fields"},
        {"level {\n    name = \"x\"\n", "line 1: block is not closed"},
        {"level {\n    lives = 1\n    lives = 2\n}\n", "line 3: field 'lives' given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(LevelText::Compile(c.text, bytes, error));
        EXPECT_EQ(error, c.error);
    }
}
