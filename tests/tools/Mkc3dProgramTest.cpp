// The mkc3d program writes the demo shapes the content builder asks for.
#include "Base/Content/DeviceContent.h"
#include "Base/Content/ObstacleContent.h"
#include "Base/Content/PathContent.h"
#include "BuildPaths.h"
#include "FileBytes.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"
#include "tools/mkc3d/DeviceShapes.h"
#include "tools/mkc3d/ObstacleShapes.h"
#include "tools/mkc3d/PathShapes.h"
#include "tools/mkc3d/SlopeShapes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <vector>

namespace {

// The install folder is fixed at build time by the macro, so the program must be installed there
// before these tests run.
const std::string kProgram = std::string(GLOWMARSH_INSTALL_DIR) + "/mkc3d";

// Gives back what std::system returns, which need not be the plain exit code, so callers compare
// it only with 0. The shell splits the arguments at spaces, so the paths passed in must hold none.
int RunMkc3d(const std::string& arguments)
{
    // Error output is dropped, as several tests make the program fail on purpose.
    return std::system((kProgram + " " + arguments + " 2>/dev/null").c_str());
}

TEST(Mkc3dProgram, WritesTheShapeItIsAskedFor)
{
    TempFolder folder;
    const auto out = [&folder](const char* name) { return (folder / name).string(); };
    // Each expected file is made in process with the same numbers: the 2 becomes an edge argument
    // of 2.0f, the 12 a frame count, and the quad, given no number, must match a size of 1.0f.
    ASSERT_EQ(RunMkc3d("cube " + out("cube.c3d") + " Rock.png 2"), 0);
    EXPECT_EQ(FileBytes(folder / "cube.c3d"), WriteC3d(TexturedCube(2.0f, "Rock.png")));
    ASSERT_EQ(RunMkc3d("slide " + out("slide.c3d") + " Skin.png 12"), 0);
    EXPECT_EQ(FileBytes(folder / "slide.c3d"), WriteC3d(SlidingQuad(12, 1.0f, -1.0f, 1.0f, "Skin.png")));
    ASSERT_EQ(RunMkc3d("quad " + out("quad.c3d") + " Skin.png"), 0);
    EXPECT_EQ(FileBytes(folder / "quad.c3d"), WriteC3d(TexturedQuad(1.0f, "Skin.png")));
}

// A content set is written whole, each file as its shape table makes it, and nothing more.
TEST(Mkc3dProgram, WritesEveryModelOfAContentSet)
{
    struct Set {
        const char* name;
        std::vector<std::string_view> files;
        std::optional<C3dFile> (*shape)(std::string_view);
    };
    // Each list is kept in a local so that begin and end below come from the same object.
    const auto straight = PathContent::StraightFiles();
    const auto slopes = PathContent::SlopeFiles();
    const auto devices = DeviceContent::DeviceFiles();
    const auto obstacles = ObstacleContent::Files();
    const Set sets[] = {{"paths", {straight.begin(), straight.end()}, &PathShapes::Named},
                        {"slopes", {slopes.begin(), slopes.end()}, &SlopeShapes::Named},
                        {"devices", {devices.begin(), devices.end()}, &DeviceShapes::Named},
                        {"obstacles", {obstacles.begin(), obstacles.end()}, &ObstacleShapes::Named}};
    for (const Set& set : sets) {
        SCOPED_TRACE(set.name);
        // A new folder for each set, so that the count below sees this set's files alone.
        TempFolder folder;
        ASSERT_EQ(RunMkc3d(std::string("set ") + folder.Path().string() + " " + set.name), 0);
        for (const std::string_view file : set.files)
            EXPECT_EQ(FileBytes(folder / (std::string(file) + ".c3d")), WriteC3d(*set.shape(file))) << file;
        // Counts the folder's entries, so an extra file fails the test even when every expected
        // one is right.
        EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder.Path()),
                                                    std::filesystem::directory_iterator())),
                  set.files.size());
    }
}

TEST(Mkc3dProgram, RefusesWhatItCannotWrite)
{
    TempFolder folder;
    EXPECT_NE(RunMkc3d("slide " + (folder / "s.c3d").string() + " Skin.png 2"), 0) << "fewer than three frames";
    EXPECT_NE(RunMkc3d("sphere " + (folder / "s.c3d").string() + " Skin.png"), 0);
    EXPECT_NE(RunMkc3d("cube " + (folder / "no/such/folder/c.c3d").string() + " Skin.png"), 0);
    // The slide and the sphere both named s.c3d, so this one check shows that neither refusal left
    // a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "s.c3d"));
    EXPECT_NE(RunMkc3d("set " + folder.Path().string() + " boulders"), 0) << "no such set";
    // A missing folder makes the program fail rather than being created.
    EXPECT_NE(RunMkc3d("set " + (folder / "no/such/folder").string() + " slopes"), 0);
}

}  // namespace
