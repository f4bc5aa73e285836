// The sequence game's table of icons: .seq files as written by the content tool (the
// format's example, short and damaged heads, long files, values the game must not
// take), the random generator's draws per difficulty, and the play cursor.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Glowmarsh/objects/minigames/SequenceRules.h"
#include "Glowmarsh/objects/minigames/SequenceTable.h"
#include "support/InstallationFolder.h"
#include "tools/mkseq/SeqWriter.h"

namespace {

using Icon = SequenceIcon;

// A plain literal ends at its first NUL here; a case that needs NULs builds a std::string with an
// explicit length.
std::vector<uint8_t> Bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Stops at Count, so the up arrows that play can reach past a file's steps are not in the result.
std::vector<Icon> Steps(const SequenceTable& table)
{
    std::vector<Icon> steps;
    for (size_t i = 0; i < table.Count(); ++i)
        steps.push_back(table.At(i));
    return steps;
}

// An empty optional means that the head gave no value for that field, which differs from a field
// that reads 0.
struct FileCase {
    const char* what;
    std::vector<uint8_t> bytes;
    std::optional<float> speed, timeLimitMs, spacing;
    std::vector<Icon> steps;
};

TEST(SequenceTable, ReadsFilesAsWritten)
{
    using enum SequenceIcon;
    // The head is three fields of four characters (speed, seconds, spacing), and the symbols
    // follow. "05\n0009000800R" splits into "05\n0", "0090", "0080" and "0R": 5, 90 seconds as
    // 90000 ms, 80, then a skipped 0 and a right arrow. A field cut short gives no value. "1e38"
    // fits a float, but times 1000 it does not, so that time limit is dropped while its neighbours
    // stay.
    const FileCase cases[] = {
        {"the format's example", SeqWriter::Write(50, 120, 80, "\nUUDRL1 2K"), 50.0f, 120000.0f, 80.0f,
         {Up, Up, Down, Right, Left, Smiley, Blank, Unhappy, Doom}},
        {"the head alone", SeqWriter::Write(50, 90, 80, ""), 50.0f, 90000.0f, 80.0f, {}},
        {"lower case and other digits are skipped", SeqWriter::Write(100, 60, 58, "uUd3D0\t12\r\nk"), 100.0f,
         60000.0f, 58.0f, {Up, Down, Smiley, Unhappy}},
        {"a blank before a number", Bytes(" 100 60  58 U"), 100.0f, 60000.0f, 58.0f, {Up}},
        {"a line end inside the head ends that field's number", Bytes("05\n0009000800R"), 5.0f, 90000.0f, 80.0f,
         {Right}},
        {"a field that is no number reads 0", Bytes("abcd0060ab12L"), 0.0f, 60000.0f, 0.0f, {Left}},
        {"an empty file", {}, std::nullopt, std::nullopt, std::nullopt, {}},
        {"cut inside the second field", Bytes("005012"), 50.0f, std::nullopt, std::nullopt, {}},
        {"cut inside the third field", Bytes("00500120008"), 50.0f, 120000.0f, std::nullopt, {}},
        {"no number may be infinite", Bytes("inf nan 0080D"), std::nullopt, std::nullopt, 80.0f, {Down}},
        {"nor a time limit once in milliseconds", Bytes("00501e380080D"), 50.0f, std::nullopt, 80.0f, {Down}},
        {"zero and below are numbers like any", Bytes("0000-001-010D"), 0.0f, -1000.0f, -10.0f, {Down}},
        {"bytes outside the symbols, NULs and high bytes among them",
         Bytes(std::string("005000600058", 12) + std::string("\0U\xffK\x80", 5)), 50.0f, 60000.0f, 58.0f,
         {Up, Doom}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.what);
        SequenceTable table;
        const SequenceTable::Head head = table.Read(c.bytes);
        EXPECT_EQ(head.speed, c.speed);
        EXPECT_EQ(head.timeLimitMs, c.timeLimitMs);
        EXPECT_EQ(head.spacing, c.spacing);
        EXPECT_EQ(Steps(table), c.steps);
        // Reading fills the table without moving the play cursor.
        EXPECT_EQ(table.Cursor(), 0u);
    }
}

TEST(SequenceTable, KeepsTheFirst2048StepsOfALongFile)
{
    // One below the capacity, exactly at it, one above and far beyond.
    for (const size_t symbols : {size_t{2047}, size_t{2048}, size_t{2049}, size_t{10000}}) {
        SCOPED_TRACE(symbols);
        std::string steps(symbols - 1, 'R');
        steps += 'L';  // the last symbol, kept only while there is room for it
        SequenceTable table;
        table.Read(SeqWriter::Write(100, 90, 58, steps));
        ASSERT_EQ(table.Count(), std::min<size_t>(symbols, SequenceTable::kCapacity));
        // With 2048 symbols the final L sits at index 2047; with 2049 it has no room, and the last
        // entry kept is an R.
        EXPECT_EQ(table.At(table.Count() - 1), symbols <= SequenceTable::kCapacity ? Icon::Left : Icon::Right);
    }
}

// Wrapping depends on the capacity and not on Count: two steps are read, yet the third call to
// Next gives an up arrow rather than the first step again.
TEST(SequenceTable, PlayWrapsAfterTheLastEntryAndPlaysUpArrowsPastTheFile)
{
    SequenceTable table;
    table.Read(SeqWriter::Write(100, 90, 58, "KD"));
    EXPECT_EQ(table.Next(), Icon::Doom);
    EXPECT_EQ(table.Next(), Icon::Down);
    // Entries past the file's steps hold the zero of a fresh table: up arrows.
    for (size_t i = 2; i < SequenceTable::kCapacity; ++i)
        ASSERT_EQ(table.Next(), Icon::Up) << i;
    // After the last entry the cursor rests at the capacity; the wrap happens in the next call to
    // Next.
    EXPECT_EQ(table.Cursor(), SequenceTable::kCapacity);
    EXPECT_EQ(table.Next(), Icon::Doom);  // never past the table
    // That call has already played entry 0, so without the rewind the next icon would be Down.
    table.Rewind();
    EXPECT_EQ(table.Next(), Icon::Doom);
}

TEST(SequenceTable, ReadsAFileOfTheInstallationAndNothingWithoutOne)
{
    InstallationFolder folder;
    // The line end is no step, so the L's begin at index 2. The 3002 steps are more than the table
    // holds, and its last entry is still an L.
    std::string steps = "UD\n";
    steps += std::string(3000, 'L');
    folder.Write("Data/Levels/Long.seq", SeqWriter::Write(70, 45, 90, steps));
    SequenceTable table;
    const SequenceTable::Head head = table.ReadFile("Data\\Levels\\Long.seq");
    EXPECT_EQ(head.speed, 70.0f);
    EXPECT_EQ(head.timeLimitMs, 45000.0f);
    EXPECT_EQ(table.Count(), SequenceTable::kCapacity);
    EXPECT_EQ(table.At(0), Icon::Up);
    EXPECT_EQ(table.At(1), Icon::Down);
    EXPECT_EQ(table.At(SequenceTable::kCapacity - 1), Icon::Left);

    // The same table is used again on purpose: a missing file must also clear the steps of the one
    // read before, not just return an empty head.
    const SequenceTable::Head none = table.ReadFile("Data\\Levels\\Missing.seq");
    EXPECT_FALSE(none.speed || none.timeLimitMs || none.spacing);
    EXPECT_EQ(table.Count(), 0u);
}

TEST(SequenceTable, GeneratesOnlyTheIconsOfTheDifficulty)
{
    struct Case {
        int level;
        std::set<Icon> allowed;
    };
    using enum SequenceIcon;
    const Case cases[] = {
        {1, {Up, Down, Right, Left, Blank}},
        {2, {Up, Down, Right, Left, Smiley, Unhappy, Doom, Blank}},
        {3, {Up, Down, Right, Left, UpRight, DownRight, DownLeft, UpLeft, Smiley, Unhappy, Doom, Blank}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // A fixed seed per level makes the draws repeat from run to run with the same C library.
        std::srand(static_cast<unsigned>(c.level));
        SequenceTable table;
        // ForLevel gives an empty optional outside levels 1 to 3, so a new case has to stay in
        // that range for this dereference.
        table.Generate(SequenceRules::ForLevel(c.level)->enabled);
        ASSERT_EQ(table.Count(), SequenceTable::kCapacity);
        std::set<Icon> seen;
        size_t run = 1;
        size_t longestRun = 1;
        for (size_t i = 0; i < table.Count(); ++i) {
            seen.insert(table.At(i));
            // Length of the run ending at i: Up, Up, Up, Down counts 1, 2, 3, 1. The test of i
            // comes first so that entry 0 is not compared with one before it.
            run = i > 0 && table.At(i) == table.At(i - 1) ? run + 1 : 1;
            longestRun = std::max(longestRun, run);
        }
        // 2048 draws see every allowed icon, and two runs of one icon meet now and then.
        EXPECT_EQ(seen, c.allowed);
        // Comparing whole sets above catches a missing icon as well as a forbidden one; this line
        // needs at least four equal icons in a row somewhere.
        EXPECT_GT(longestRun, 3u);
    }
}

}  // namespace
