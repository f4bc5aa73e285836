// The mkc3d program writes the demo shapes the content builder asks for.
#include "BuildPaths.h"
#include "tools/mkc3d/C3dWriter.h"
#include "tools/mkc3d/DemoShapes.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

const std::string kProgram = std::string(GLOWMARSH_INSTALL_DIR) + "/mkc3d";

int RunMkc3d(const std::string& arguments)
{
    return std::system((kProgram + " " + arguments + " 2>/dev/null").c_str());
}

std::vector<uint8_t> Bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Mkc3dProgram, WritesTheShapeItIsAskedFor)
{
    TempFolder folder;
    const auto out = [&folder](const char* name) { return (folder / name).string(); };
    ASSERT_EQ(RunMkc3d("cube " + out("cube.c3d") + " Rock.png 2"), 0);
    EXPECT_EQ(Bytes(folder / "cube.c3d"), WriteC3d(TexturedCube(2.0f, "Rock.png")));
    ASSERT_EQ(RunMkc3d("slide " + out("slide.c3d") + " Skin.png 12"), 0);
    EXPECT_EQ(Bytes(folder / "slide.c3d"), WriteC3d(SlidingQuad(12, 1.0f, -1.0f, 1.0f, "Skin.png")));
    ASSERT_EQ(RunMkc3d("quad " + out("quad.c3d") + " Skin.png"), 0);
    EXPECT_EQ(Bytes(folder / "quad.c3d"), WriteC3d(TexturedQuad(1.0f, "Skin.png")));
}

TEST(Mkc3dProgram, RefusesWhatItCannotWrite)
{
    TempFolder folder;
    EXPECT_NE(RunMkc3d("slide " + (folder / "s.c3d").string() + " Skin.png 2"), 0) << "fewer than three frames";
    EXPECT_NE(RunMkc3d("sphere " + (folder / "s.c3d").string() + " Skin.png"), 0);
    EXPECT_NE(RunMkc3d("cube " + (folder / "no/such/folder/c.c3d").string() + " Skin.png"), 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "s.c3d"));
}

}  // namespace
