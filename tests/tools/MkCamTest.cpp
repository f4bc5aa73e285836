// The camera file maker: the bytes its writer lays down, its text, and the program run
// as the build runs it.
#include "BuildPaths.h"
#include "FileBytes.h"
#include "tools/mkcam/CameraFileWriter.h"
#include "tools/mkcam/CameraScript.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

namespace {

// Checks camera files at three levels: the writer given a hand-built scene, the script parser
// turning text into a scene, and the installed mkcam program run through the shell. The last test
// ties them together, since the program's file must equal the writer's bytes for the parser's
// scene. NameAt cuts out a whole 32-byte name field, so a comparison covers the zero padding after
// a short name too; the caller must make sure that 32 bytes remain after the offset. The tests
// share no state and can run in any order.
std::string NameAt(const std::vector<uint8_t>& bytes, size_t at)
{
    return std::string(bytes.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin() + static_cast<std::ptrdiff_t>(at + 32));
}

}  // namespace

// One path of one key, an empty shot and a shot of each aim, one sequence of one step,
// at the offsets the format gives them.
TEST(CameraFileWriter, LaysDownEachRecordAtItsOffsets)
{
    CameraScene scene;
    // Each point is an integer followed by three coordinates. The coordinates run from 1 to 12
    // across the four points, so the loop below can compute what to expect: point 2 holds the
    // integer 3 and starts at 2 * 3 + 1 = 7.
    CamKey key{3, 1500.0f, {1, 1, 2, 3}, {2, 4, 5, 6}, {3, 7, 8, 9}, {4, 10, 11, 12}};
    scene.paths.push_back(CamPath{9, "Sweep", 1500.0f, {key}, {}});
    // An id of -1 marks an empty shot. Its name must not reach the file, which shows below when
    // the next shot's id follows only four bytes later.
    scene.shots.push_back(CamShot{-1, "ignored", {}, {}});
    // Forty characters do not fit the 32-byte field, so this shot also covers the cutting of a
    // long name.
    CamShot shot{2, std::string(40, 'x'), {}, {}};
    shot.eye.kind = CamAim::kPath;
    shot.eye.pathIndex = 5;
    shot.target.kind = CamAim::kObject;
    shot.target.objectName = "Hero";
    scene.shots.push_back(shot);
    // The last empty braces leave the step count to the size of the list; the next test fills that
    // place with a number of its own.
    CamSequence sequence{4, "Seq", {CamStep{1, "Shot", 2, 0.25f, 1.5f, 2.5f}}, {}};
    scene.sequences.push_back(sequence);
    const std::vector<uint8_t> bytes = CameraFileWriter::Write(scene);

    // The start of the block being checked. It moves on by each block's full size, so a field
    // added to the format shifts the offsets and sums after it.
    size_t at = 0;
    EXPECT_EQ(I32At(bytes, at), 1);                    // paths
    EXPECT_EQ(I32At(bytes, at + 4), 9);
    EXPECT_EQ(NameAt(bytes, at + 8), std::string("Sweep") + std::string(27, '\0'));
    EXPECT_EQ(I32At(bytes, at + 40), 1);               // keys
    EXPECT_EQ(F32At(bytes, at + 44), 1500.0f);         // total time
    // 48 bytes: path count 4, id 4, name 32, key count 4 and total time 4.
    at += 48;
    EXPECT_EQ(I32At(bytes, at), 3);
    EXPECT_EQ(F32At(bytes, at + 4), 1500.0f);
    // Each point takes 32 bytes: a 4-byte integer, three 4-byte floats and 16 bytes that must be
    // zero.
    for (int point = 0; point < 4; ++point) {          // start, control 1, control 2, end
        const size_t p = at + 8 + static_cast<size_t>(point) * 32;
        EXPECT_EQ(I32At(bytes, p), point + 1);
        EXPECT_EQ(F32At(bytes, p + 4), static_cast<float>(point * 3 + 1));
        EXPECT_EQ(F32At(bytes, p + 12), static_cast<float>(point * 3 + 3));
        EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(p + 16),
                                       bytes.begin() + static_cast<std::ptrdiff_t>(p + 32)),
                  std::vector<uint8_t>(16, 0));
    }
    // One key is its id, its segment time and four points: 4 + 4 + 4 * 32 = 136 bytes.
    at += 136;
    EXPECT_EQ(I32At(bytes, at), 2);                    // shots
    EXPECT_EQ(I32At(bytes, at + 4), -1);               // the empty one: its id alone
    EXPECT_EQ(I32At(bytes, at + 8), 2);
    EXPECT_EQ(NameAt(bytes, at + 12), std::string(32, 'x')) << "a long name fills its field, no NUL";
    // The aim's kind is a single byte and its data follows at once, so the path index starts at
    // the odd offset 45. The fields are packed without alignment, and a plain copy of a padded
    // struct would not match.
    EXPECT_EQ(bytes[at + 44], CamAim::kPath);
    EXPECT_EQ(I32At(bytes, at + 45), 5);
    EXPECT_EQ(bytes[at + 49], CamAim::kObject);
    EXPECT_EQ(NameAt(bytes, at + 50), std::string("Hero") + std::string(28, '\0'));
    // 82 bytes: count 4, empty shot 4, then id 4, name 32, a path aim of 1 + 4 and an object aim
    // of 1 + 32. An aim's size depends on its kind.
    at += 82;
    EXPECT_EQ(I32At(bytes, at), 1);                    // sequences
    EXPECT_EQ(I32At(bytes, at + 4), 4);
    EXPECT_EQ(bytes[at + 40], 1);                      // steps
    EXPECT_EQ(bytes[at + 41], 1);
    EXPECT_EQ(NameAt(bytes, at + 42), std::string("Shot") + std::string(28, '\0'));
    // The step's second small number sits behind its name, not beside the first one, which puts
    // the three floats at 75, 79 and 83.
    EXPECT_EQ(bytes[at + 74], 2);
    EXPECT_EQ(F32At(bytes, at + 75), 0.25f);
    EXPECT_EQ(F32At(bytes, at + 79), 1.5f);
    EXPECT_EQ(F32At(bytes, at + 83), 2.5f);
    // The last float ends at 83 + 4 = 87, so this also proves that nothing trails the final step.
    EXPECT_EQ(bytes.size(), at + 87);
}

TEST(CameraFileWriter, WritesTheCountsATestGivesInsteadOfTheLists)
{
    CameraScene scene;
    // A count set on the scene goes into the file as it stands, even where it contradicts the
    // list: this file claims 7 paths and -1 shots and holds none of either.
    scene.pathCount = 7;
    scene.shotCount = -1;
    // 200 is above the 64 steps the script parser allows, so the writer does not apply that limit
    // to a given count.
    scene.sequences.push_back(CamSequence{0, "S", {}, uint8_t{200}});
    const std::vector<uint8_t> bytes = CameraFileWriter::Write(scene);
    // Three 4-byte counts, then one sequence of 4 + 32 + 1 = 37 bytes.
    ASSERT_EQ(bytes.size(), 4u + 4u + 4u + 37u);  // id, name and step count: no steps
    EXPECT_EQ(I32At(bytes, 0), 7);
    EXPECT_EQ(I32At(bytes, 4), -1);
    EXPECT_EQ(I32At(bytes, 8), 1);
    EXPECT_EQ(bytes.back(), 200);
}

TEST(CameraScript, ReadsPathsShotsAndSequences)
{
    std::istringstream in(R"(# a comment
path Sweep 3000
  key 1000  0 1 2  3 4 5  6 7 8  9 10 11
  key 2000  9 10 11  1 1 1  2 2 2  3 3 3
shot Fly eye path 0 target object SuperWumpet
empty
shot Still eye fixed 1 2 3 target none
sequence Start
  step Fly 0 3
  step Still 3 2.5
)");
    CameraScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(in, error)) << error;
    const CameraScene& scene = script.Scene();
    ASSERT_EQ(scene.paths.size(), 1u);
    EXPECT_EQ(scene.paths[0].name, "Sweep");
    EXPECT_EQ(scene.paths[0].totalMs, 3000.0f);
    ASSERT_EQ(scene.paths[0].keys.size(), 2u);
    // A script gives keys no id; they are numbered from 0 in the order they stand, so the second
    // gets 1.
    EXPECT_EQ(scene.paths[0].keys[1].id, 1);
    EXPECT_EQ(scene.paths[0].keys[1].segmentMs, 2000.0f);
    // The twelve numbers fill start, control 1, control 2 and end in turn. The ninth is therefore
    // control 2's z, here 8, and the tenth is the end's x, here 9.
    EXPECT_EQ(scene.paths[0].keys[0].control2.z, 8.0f);
    EXPECT_EQ(scene.paths[0].keys[0].end.x, 9.0f);
    ASSERT_EQ(scene.shots.size(), 3u);
    EXPECT_EQ(scene.shots[0].eye.kind, CamAim::kPath);
    EXPECT_EQ(scene.shots[0].target.kind, CamAim::kObject);
    EXPECT_EQ(scene.shots[0].target.objectName, "SuperWumpet");
    // An empty line takes a place in the list with id -1, so the shot after it gets id 2 and not
    // 1. Dropping it would renumber the later shots.
    EXPECT_EQ(scene.shots[1].id, -1);
    EXPECT_EQ(scene.shots[2].id, 2);
    EXPECT_EQ(scene.shots[2].eye.kind, CamAim::kFixed);
    EXPECT_EQ(scene.shots[2].eye.y, 2.0f);
    EXPECT_EQ(scene.shots[2].target.kind, 0);
    ASSERT_EQ(scene.sequences.size(), 1u);
    ASSERT_EQ(scene.sequences[0].steps.size(), 2u);
    EXPECT_EQ(scene.sequences[0].steps[1].shotName, "Still");
    EXPECT_EQ(scene.sequences[0].steps[1].durationS, 2.5f);
}

TEST(CameraScript, RefusesBadLinesByNumber)
{
    struct Case {
        const char* text;
        const char* error;
    };
    std::string steps = "sequence S\n";
    for (int i = 0; i < 65; ++i)
        steps += "step A 0 1\n";
    // The cases hold plain pointers, one of them into the steps string, which must not change or
    // go away while the table is in use.
    const Case cases[] = {
        {"key 1 0 0 0 0 0 0 0 0 0 0 0 0\n", "line 1: a key before any path"},
        {"path P\n", "line 1: a path is: path <name> <total ms>"},
        {"path P 10\nkey 1 0 0 0\n", "line 2: a key is: key <segment ms> and four points of three numbers"},
        {"path P nan\n", "line 1: a path is: path <name> <total ms>"},
        {"shot S eye path x target none\n",
         "line 1: an aim is path <index>, object <name>, fixed <x> <y> <z> or none"},
        {"shot S eye none\n", "line 1: a shot's target comes after its eye"},
        {"shot S eye none target none extra\n", "line 1: words after the shot's target"},
        {"step A 0 1\n", "line 1: a step before any sequence"},
        {"sequence S\nstep A 0\n", "line 2: a step is: step <shot name> <start s> <duration s>"},
        {steps.c_str(), "line 66: a sequence holds 64 steps at most"},
        {"camera\n", "line 1: \"camera\" starts no record (path, key, shot, empty, sequence, step)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::istringstream in(c.text);
        CameraScript script;
        std::string error;
        EXPECT_FALSE(script.Parse(in, error));
        // The whole message is compared, so rewording an error in the parser means changing this
        // table as well.
        EXPECT_EQ(error, c.error);
    }
}

TEST(MkCamProgram, WritesTheFileItsScriptDescribes)
{
    TempFolder folder;
    folder.Write("fly.txt", "path P 100\nkey 100 0 0 0 0 0 0 0 0 0 1 1 1\nshot S eye path 0 target fixed 0 0 0\n"
                            "sequence Q\nstep S 0 1\n");
    const std::string tool = std::string(GLOWMARSH_INSTALL_DIR) + "/mkcam";
    const std::string out = (folder / "Data/Levels/Fly.cam").string();
    ASSERT_EQ(std::system((tool + " " + (folder / "fly.txt").string() + " " + out).c_str()), 0);
    std::ifstream in(out, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // This text must stay the same as fly.txt above, because the expected bytes are made from it
    // and not from the file on disk.
    std::istringstream text("path P 100\nkey 100 0 0 0 0 0 0 0 0 0 1 1 1\nshot S eye path 0 target fixed 0 0 0\n"
                            "sequence Q\nstep S 0 1\n");
    CameraScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, error));
    EXPECT_EQ(bytes, CameraFileWriter::Write(script.Scene()));

    folder.Write("bad.txt", "path\n");
    // Only a result other than zero is asked for, not a particular exit status. The script fails
    // on a path line without name and time.
    EXPECT_NE(std::system((tool + " " + (folder / "bad.txt").string() + " " + out + " 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((tool + " 2>/dev/null").c_str()), 0);
}
