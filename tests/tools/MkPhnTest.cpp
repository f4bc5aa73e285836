// The mouth track maker: its track list, the files it writes, and the program run as
// the build runs it.
#include "BuildPaths.h"
#include "FileBytes.h"
#include "tools/mkphn/MouthTrackList.h"
#include "tools/mkphn/PhnWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

// Checks mouth tracks from text to file. PhnWriter wraps a list of shape numbers in a header and a
// closing byte, MouthTrackList reads tracks out of a text list, and the installed mkphn joins the
// two. The program's files are compared with what the writer gives for the same frames, so the
// layout itself is pinned down only in this first test.
TEST(PhnWriter, WritesTheHeaderTheFramesAndALastByte)
{
    const std::vector<uint8_t> frames = {4, 1, 32, 0};
    const std::vector<uint8_t> bytes = PhnWriter::Write(frames);
    ASSERT_EQ(bytes.size(), 32u + frames.size() + 1u);
    // The text is 21 characters long, so byte 21 is the zero that ends it inside the 32-byte
    // header.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 21), "Glowmarsh mouth track");
    EXPECT_EQ(bytes[21], 0);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 32, bytes.end() - 1), frames);
    EXPECT_EQ(bytes.back(), 0);
    EXPECT_EQ(PhnWriter::Write({}).size(), 33u);  // a track of no frames
}

TEST(MouthTrackList, ReadsTracksWithRepeatedShapes)
{
    // Mixes what the parser must pass over: a comment, a blank line, a Windows line end and an
    // indented comment. 5*3 means shape 5 three times, with the shape first and the count second.
    std::istringstream in("# comment\n\nA/one.phn 4 5*3 0\r\n   # indented comment\nB/two.phn 32*2\n");
    MouthTrackList list;
    std::string error;
    ASSERT_TRUE(list.Parse(in, error)) << error;
    ASSERT_EQ(list.Tracks().size(), 2u);
    EXPECT_EQ(list.Tracks()[0].path, "A/one.phn");
    EXPECT_EQ(list.Tracks()[0].frames, (std::vector<uint8_t>{4, 5, 5, 5, 0}));
    EXPECT_EQ(list.Tracks()[1].frames, (std::vector<uint8_t>{32, 32}));
}

TEST(MouthTrackList, RefusesBadLinesByNumber)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // Shape 0 is valid but a repeat of 0 is not. The 600 limit holds twice: for one repeat, as in
    // 4*601, and for the whole track, as in 4*600 followed by one more frame. Comment lines count
    // towards the line number.
    const Case cases[] = {
        {"a.phn 33\n", "line 1: \"33\" is not a shape 0-32"},
        {"# ok\na.phn -1\n", "line 2: \"-1\" is not a shape 0-32"},
        {"a.phn x\n", "line 1: \"x\" is not a shape 0-32"},
        {"a.phn 4*0\n", "line 1: \"4*0\" repeats a shape 1-600 times at most"},
        {"a.phn 4*601\n", "line 1: \"4*601\" repeats a shape 1-600 times at most"},
        {"a.phn 4*\n", "line 1: \"4*\" repeats a shape 1-600 times at most"},
        {"a.phn\n", "line 1: a track holds 1-600 frames"},
        {"a.phn 4*600 4\n", "line 1: a track holds 1-600 frames"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        MouthTrackList list;
        std::string error;
        EXPECT_FALSE(list.Parse(in, error));
        EXPECT_EQ(error, c.error);
        // A refused list leaves no tracks behind, so a caller cannot pick up half of one.
        EXPECT_TRUE(list.Tracks().empty());
    }
}

TEST(MkPhnProgram, WritesEveryTrackOfItsList)
{
    TempFolder folder;
    folder.Write("list.txt", "Data/MouthShapes/Gest_Wave.phn 4 9*2\nData/MouthShapes/Breathe_Deep.phn 1\n");
    const std::string tool = std::string(GLOWMARSH_INSTALL_DIR) + "/mkphn";
    // The second argument is the output folder, and the paths in the list are taken relative to
    // it.
    ASSERT_EQ(std::system((tool + " " + (folder / "list.txt").string() + " " + (folder / "out").string()).c_str()), 0);
    EXPECT_EQ(FileBytes(folder / "out/Data/MouthShapes/Gest_Wave.phn"),
              PhnWriter::Write(std::vector<uint8_t>{4, 9, 9}));
    EXPECT_EQ(FileBytes(folder / "out/Data/MouthShapes/Breathe_Deep.phn"), PhnWriter::Write(std::vector<uint8_t>{1}));
    // A bad list writes nothing.
    folder.Write("bad.txt", "Data/A.phn 4\nData/B.phn 40\n");
    EXPECT_NE(std::system((tool + " " + (folder / "bad.txt").string() + " " + (folder / "bad").string() +
                           " 2>/dev/null").c_str()),
              0);
    // The first track of that list is fine and only the second, with shape 40, is refused. Its
    // absence shows that the list is read to the end before a file is written.
    EXPECT_FALSE(std::filesystem::exists(folder / "bad/Data/A.phn"));
}
